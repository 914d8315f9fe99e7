#pragma once

#include "game/framework/app/BaseWindow.h"
#include "game/framework/app/FrameTimer.h"
#include "game/framework/world/MouseObjectRegistry.h"

#include <memory>

class MouseObject;
class SpriteButton;
class TextPackage;

// The credits screen: a full-screen dialog with the title "credits", a quit and a next
// button, and one page at a time of a picture beside a description and a list of people
// (string-table texts). The 18 pages advance by themselves every 5 seconds and loop; next
// shows the following page at once and restarts the 5 seconds, and on the last page, where
// it reads "done", it closes the modal window that holds the screen, as quit does.
//
// Scripts create it by the class name "CreditsWindow". It plays music track 2 while it is
// open and pauses the music when it goes. Missing pictures and texts show what the texture
// and string lookups answer; nothing is reported. Main thread only.
class Credits : public BaseWindow {
public:
    VG_DECLARE_FACTORY_CLASS(Credits);

    static constexpr int kPageCount = 18;
    static constexpr float kPageSeconds = 5.0f;
    // The page that shows the three tilted special texts.
    static constexpr int kSpecialPage = 14;

    Credits();
    ~Credits() override;

    void Init(Velt::TWindowStyle& style) override;
    void Draw() override;
    bool Animate() override;
    bool OnMouseDown(const Velt::TPoint& point) override;
    bool OnMouseUp(const Velt::TPoint& point) override;
    bool OnMouseMove(const Velt::TPoint& point) override;

    // Lays out one page; a page outside 1 to 18 only gets the common reset.
    void SetPage(int page);
    // What a release over object does: quit, and next on the last page, close the dialog;
    // next on any other page turns the page at once. Other objects do nothing.
    void OnObjectClicked(const MouseObject* object);
    // Counts the page timer down by seconds and turns the page when it runs out.
    void AdvanceTime(float seconds);

    int GetPage() const { return m_page; }
    float GetPageTimer() const { return m_pageTimer; }
    const std::shared_ptr<TextPackage>& GetDescription() const { return m_description; }
    const std::shared_ptr<TextPackage>& GetPeople() const { return m_people; }
    const std::shared_ptr<TextPackage>& GetSpecial(int index) const { return m_specials[index]; }
    const std::shared_ptr<MouseObject>& GetPicture() const { return m_picture; }
    const std::shared_ptr<SpriteButton>& GetQuitButton() const { return m_quitButton; }
    const std::shared_ptr<SpriteButton>& GetNextButton() const { return m_nextButton; }

private:
    void ResetPage();
    void ShowSpecials();
    void GoToPage(int page);

    std::shared_ptr<MouseObject> m_background;
    std::shared_ptr<TextPackage> m_title;
    std::shared_ptr<SpriteButton> m_quitButton;
    std::shared_ptr<SpriteButton> m_nextButton;
    MouseObjectRegistry m_registry;
    bool m_mouseDown = false;
    std::shared_ptr<MouseObject> m_picture;
    std::shared_ptr<TextPackage> m_description;
    std::shared_ptr<TextPackage> m_people;
    std::shared_ptr<TextPackage> m_specials[3];
    int m_page = 1;
    float m_pageTimer = kPageSeconds;
    FrameTimer m_frameTimer;
};
