// The game's text entry field: its registration as "TextEdit", the typing-sound draws, the
// prompt that the first click or key clears, and the window shown while the field holds
// text.
#include "game/framework/widgets/TCustomTextEdit.h"

#include "core/foundation/TEvent.h"
#include "core/foundation/TMersenneTwister.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/sound/SoundDataSources.h"
#include "core/sound/TSoundManager.h"
#include "core/sound/TSoundManagerData.h"
#include "core/ui/TButton.h"
#include "core/ui/TWindowScript.h"
#include "core/ui/tests/TextWindowFixture.h"
#include "game/framework/entry/GameWindowClasses.h"
#include "platform/audio/OggVorbisEncoding.h"
#include "platform/audio/TVirtualSoundDevice.h"
#include "testing/ScopedMemoryFile.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Velt;
using namespace VeltTest;

namespace {

class CustomTextEditTest : public TextWindowTest {
protected:
    // Both maps are copies, and emplace leaves a key that is already there, so a test can override
    // the size or the name by passing its own.
    TCustomTextEdit* MakeField(
        std::map<std::string, double> numbers, std::map<std::string, std::string> texts = {})
    {
        numbers.emplace("w", 200);
        numbers.emplace("h", 30);
        texts.emplace("name", "field");
        return Make<TCustomTextEdit>(dialog, numbers, texts);
    }

    // Sends one OnChar call per byte, so a multi-byte character would arrive in pieces; the tests
    // keep to ASCII.
    static void Type(TTextEdit* field, const std::string& text)
    {
        for (char c : text) {
            field->OnChar(TString(std::string(1, c).c_str()));
        }
    }

    // The field receives the erasing key as a character through OnChar, unlike the cursor keys,
    // which go through OnKeyDown.
    static void Backspace(TTextEdit* field) { field->OnChar(TString("\b")); }

    // Returns a copy, which stays valid when the field's text changes later.
    static std::string Label(const TTextEdit* field) { return field->GetLabel().c_str(); }
};

// The address of ClassId serves both as the factory that makes a window and as the identity of its
// class, so one value can be compared, called and passed to IsKindOf. Both IsKindOf and IsA accept
// the base classes too.
TEST_F(CustomTextEditTest, ScriptsThatAskForATextEditGetTheGamesField)
{
    RegisterGameWindowClasses(*manager);
    const TWindow::TFactoryClassId factory = manager->GetScript()->FindCreator("TextEdit");
    ASSERT_EQ(&TCustomTextEdit::ClassId, factory);
    // The factory returns a bare pointer with no parent window, so the test owns the field.
    std::unique_ptr<TWindow> made(factory());
    ASSERT_NE(nullptr, made);
    EXPECT_STREQ("TCustomTextEdit", made->GetClassName());
    for (TWindow::TFactoryClassId kind :
        {&TCustomTextEdit::ClassId, &TTextEdit::ClassId, &TText::ClassId, &TWindow::ClassId}) {
        EXPECT_TRUE(made->IsKindOf(kind));
        EXPECT_TRUE(made->IsA(kind));
    }
    EXPECT_FALSE(made->IsKindOf(&TButton::ClassId));
}

// The field's generator and a reference with the same seed move in step, one NextDouble for each
// sound drawn. A draw too many or too few would leave them at different places in the sequence.
TEST_F(CustomTextEditTest, EveryAcceptedCharacterDrawsOneOfTheFourTypingSounds)
{
    TCustomTextEdit* field = MakeField({{"length", 5}});
    field->GetRandom().Seed(2024);
    TMersenneTwister reference;
    reference.Seed(2024);

    // Six characters into a field of five: the refused sixth draws nothing.
    Type(field, "kitten");
    EXPECT_EQ("kitte", Label(field));
    for (int typed = 0; typed < 5; ++typed) {
        reference.NextDouble();
    }
    // Scales a draw to a number from 1 to 4: 0.6 * 4 = 2.4 is cut to 2 and gives 3. The call to
    // NextTypingSound itself uses up a draw, so both generators have now made six.
    EXPECT_EQ(int(reference.NextDouble() * 4) + 1, field->NextTypingSound());

    // Backspace and cursor moves play nothing.
    Backspace(field);
    field->OnKeyDown(static_cast<std::uint8_t>(kKeyLeft), 0);
    // Compares the seventh draw of each, which match only if the two keys before took none.
    EXPECT_EQ(int(reference.NextDouble() * 4) + 1, field->NextTypingSound());

    std::set<int> heard;
    // With the fixed seed these 200 draws are the same in every run, so finding all four numbers
    // does not depend on luck.
    for (int draw = 0; draw < 200; ++draw) {
        const int number = field->NextTypingSound();
        ASSERT_GE(number, 1);
        ASSERT_LE(number, 4);
        heard.insert(number);
    }
    EXPECT_EQ(4u, heard.size());
    // The file number is padded to two digits, and the group option is part of the name the field
    // asks for.
    EXPECT_STREQ("audio/sfx/sfx_typing_03.ogg?group=0", TCustomTextEdit::TypingSoundName(3).c_str());
}

// The four clicks as short memory files, played into a sound manager without a service
// thread, so that every instance started stays to be counted.
class TypingClicksTest : public CustomTextEditTest {
protected:
    // The output factory has to be set before the sound manager is made, so that it gets the
    // virtual device and needs no audio hardware.
    TypingClicksTest()
    {
        RegisterOggDataSource();
        TSoundManagerData::SetOutputFactory(
            [] { return std::unique_ptr<TSoundOutputDevice>(new TVirtualSoundDevice()); });
        sounds = std::make_unique<TSoundManager>(false);
        assets = std::make_unique<TAssetManager>();
        assets->ReleaseFinishedLoads(); // starts its loader
        // 2205 samples at 44100 a second make a click of 50 ms.
        const std::vector<std::int16_t> click(2205, 1000);
        ogg = EncodeOggVorbis(click, 1, 44100, 0.4f);
        // The number is drawn at random, so every one of the sounds needs its file. The names here
        // lack the "?group=0" that TypingSoundName appends, and the fixed "0" suits counts up to
        // 9.
        for (int number = 1; number <= TCustomTextEdit::kTypingSoundCount; ++number) {
            const std::string name = "audio/sfx/sfx_typing_0" + std::to_string(number) + ".ogg";
            files.push_back(std::make_unique<ScopedMemoryFile>(name.c_str(), ogg.data(), ogg.size()));
        }
    }
    // The factory is shared by the whole program, so it is cleared to keep it from later tests,
    // after the sound manager that used it is gone.
    ~TypingClicksTest() override
    {
        assets.reset();
        sounds.reset();
        TSoundManagerData::SetOutputFactory(nullptr);
    }

    // Declared before files, which are given a pointer to its data: members are destroyed in
    // reverse order, so the bytes outlive the files.
    std::vector<std::uint8_t> ogg;
    std::vector<std::unique_ptr<ScopedMemoryFile>> files;
    std::unique_ptr<TSoundManager> sounds;
    std::unique_ptr<TAssetManager> assets;
};

// Of the five characters typed, the length of 3 admits "pur", so the second "r" adds no instance.
// Backspace changes the text but stays silent.
TEST_F(TypingClicksTest, EachAcceptedCharacterPlaysOneClickAndARefusedOneNone)
{
    TCustomTextEdit* field = MakeField({{"length", 3}});
    Type(field, "pu");
    EXPECT_EQ(2u, sounds->GetInstanceCount());
    Type(field, "rr");
    EXPECT_EQ("pur", Label(field));
    EXPECT_EQ(3u, sounds->GetInstanceCount());
    Backspace(field);
    EXPECT_EQ(3u, sounds->GetInstanceCount());
}

TEST_F(CustomTextEditTest, TheEnableWindowShowsWhileTheFieldHoldsText)
{
    NotingWindow* ok = AddWindow(dialog, "okbutton", TRect(0, 100, 80, 130));
    // Clears the visible bit alone and keeps the other flags, so that the field has to be what
    // shows the window.
    ok->SetFlags(ok->GetFlags() & ~std::uint32_t(TWindow::kFlagVisible));
    TCustomTextEdit* field = MakeField({{"length", 3}}, {{"enablewindow", "okbutton"}});
    EXPECT_STREQ("okbutton", field->GetEnableWindowName().c_str());

    Type(field, "a");
    EXPECT_TRUE(ok->HasFlags(TWindow::kFlagVisible));
    // Erasing one of two characters leaves "a", so the window stays; only the second Backspace
    // empties the field and hides it.
    Type(field, "b");
    Backspace(field);
    EXPECT_TRUE(ok->HasFlags(TWindow::kFlagVisible));
    Backspace(field);
    EXPECT_FALSE(ok->HasFlags(TWindow::kFlagVisible));

    // A refused character leaves the window as it is.
    Type(field, "xyz");
    // Hidden by hand while the field is full: if the refused "w" updated the window, it would show
    // again, because the field still holds text.
    ok->SetFlags(ok->GetFlags() & ~std::uint32_t(TWindow::kFlagVisible));
    Type(field, "w");
    EXPECT_EQ("xyz", Label(field));
    EXPECT_FALSE(ok->HasFlags(TWindow::kFlagVisible));
}

// With clearinitial set, the label is a prompt until the first mouse release or key.
// IsInitialTextHandled then turns true and stays so, which is why the later click leaves "Mo"
// alone.
TEST_F(CustomTextEditTest, ThePromptIsClearedByTheFirstClickAlone)
{
    TCustomTextEdit* field = MakeField({{"clearinitial", 1}}, {{"label", "Your name"}});
    EXPECT_FALSE(field->IsInitialTextHandled());
    EXPECT_EQ("Your name", Label(field));
    EXPECT_TRUE(field->OnMouseUp(TPoint(5, 5)));
    EXPECT_EQ("", Label(field));
    EXPECT_TRUE(field->IsInitialTextHandled());

    Type(field, "Mo");
    field->OnMouseUp(TPoint(5, 5));
    EXPECT_EQ("Mo", Label(field));
}

// Clearing comes first and the key is handled after it, on an empty field: "Z" becomes the whole
// text with the cursor at 1, instead of being added to the prompt.
TEST_F(CustomTextEditTest, TheFirstKeyClearsThePromptAndIsThenHandledAsUsual)
{
    TCustomTextEdit* typed = MakeField({{"clearinitial", 1}}, {{"label", "Your name"}});
    Type(typed, "Z");
    EXPECT_EQ("Z", Label(typed));
    EXPECT_EQ(1, typed->GetCursor());

    // Backspace or a move aimed at the prompt only clears it; the field stays usable.
    TCustomTextEdit* erased = MakeField({{"clearinitial", 1}}, {{"label", "Your name"}});
    Backspace(erased);
    EXPECT_EQ("", Label(erased));
    // The cursor must go back to 0 with the text, or the next character would be inserted beyond
    // the end.
    EXPECT_EQ(0, erased->GetCursor());
    Type(erased, "ab");
    EXPECT_EQ("ab", Label(erased));

    TCustomTextEdit* moved = MakeField({{"clearinitial", 1}}, {{"label", "Your name"}});
    // The left key finds the cursor already at 0 in the emptied field and must not take it below;
    // the "c" that follows then lands at the start.
    moved->OnKeyDown(static_cast<std::uint8_t>(kKeyLeft), 0);
    Type(moved, "c");
    EXPECT_EQ("c", Label(moved));
    EXPECT_EQ(1, moved->GetCursor());

    // Without the key the script's label is a text like any other.
    TCustomTextEdit* plain = MakeField({}, {{"label", "Rex"}});
    Type(plain, "y");
    // The cursor of a field with a label starts at its end, so the new character is appended.
    EXPECT_EQ("Rexy", Label(plain));
}

} // namespace
