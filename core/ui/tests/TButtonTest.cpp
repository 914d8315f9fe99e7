#include "UiFixture.h"

#include "core/ui/TButton.h"

#include <algorithm>
#include <iterator>

using namespace Velt;
using namespace VeltTest;

namespace {

using ButtonTest = UiTest;

TButton* MakeButton(TWindow* parent, const char* name, int type, std::uint32_t flags = 0)
{
    TButton* button = new TButton();
    button->SetName(name);
    button->SetType(type);
    parent->AddChild(button, true);
    button->SetFlags(button->GetFlags() | flags);
    return button;
}

TEST_F(ButtonTest, ARadioButtonSwitchesOffTheOthersOfItsGroupOnly)
{
    NotingModal* dialog = PushDialog("dialog", TRect(0, 0, 400, 300));
    TButton* a = MakeButton(dialog, "a", TButton::kRadio, TWindow::kFlagBeginsGroup);
    TButton* b = MakeButton(dialog, "b", TButton::kRadio);
    TButton* c = MakeButton(dialog, "c", TButton::kRadio);
    TButton* d = MakeButton(dialog, "d", TButton::kRadio, TWindow::kFlagBeginsGroup);
    a->SetToggleState(true);
    b->SetToggleState(true);
    d->SetToggleState(true);
    EXPECT_FALSE(a->IsToggledOn());

    c->Press();
    EXPECT_FALSE(a->IsToggledOn());
    EXPECT_FALSE(b->IsToggledOn());
    EXPECT_TRUE(c->IsToggledOn());
    EXPECT_TRUE(d->IsToggledOn());
}

TEST_F(ButtonTest, PressTogglesAndShowsTheLayerOfTheState)
{
    NotingModal* dialog = PushDialog("dialog", TRect(0, 0, 400, 300));
    TButton* toggle = MakeButton(dialog, "toggle", TButton::kToggle);
    EXPECT_EQ(0, toggle->GetSelectedLayer());
    EXPECT_TRUE(toggle->Press());
    EXPECT_TRUE(toggle->IsToggledOn());
    EXPECT_EQ(1, toggle->GetSelectedLayer()) << "normal while on";
    toggle->SetState(TButton::kHover);
    EXPECT_EQ(3, toggle->GetSelectedLayer());

    EXPECT_FALSE(toggle->Click());
    EXPECT_TRUE(toggle->IsToggledOn()) << "a click alone does not toggle";
}

class PoppingAction : public TButton::Action {
public:
    void Execute(TButton* /*button*/) override { GetWindowManager()->PopTopModal(); }
};

TEST_F(ButtonTest, AnActionThatClosesTheDialogDropsThePressUnlessSentToTheParent)
{
    for (bool sendToParent : {false, true}) {
        delivered.clear();
        NotingModal* dialog = PushDialog("dialog", TRect(0, 0, 400, 300));
        TButton* button = MakeButton(
            dialog, "go", TButton::kPush, sendToParent ? std::uint32_t(TWindow::kFlagSendToParent) : 0u);
        button->SetAction(new PoppingAction());
        EXPECT_TRUE(button->Click());
        manager->Update(0);
        manager->Update(0);
        Events presses;
        std::copy_if(delivered.begin(), delivered.end(), std::back_inserter(presses),
            [](const std::string& m) { return m.rfind("3 ", 0) == 0; });
        EXPECT_EQ(sendToParent ? Events{"3 go"} : Events{}, presses) << sendToParent;
    }
}

TEST(LayeredWindow, LayersShowTheirChildrenAndRefuseUnknownLayers)
{
    LogCapture log;
    TLayeredWindow layered(2);
    TWindow* zero = new TWindow();
    layered.AddChild(zero, false);
    layered.SelectLayer(1);
    TWindow* one = new TWindow();
    layered.AddChild(one, false);
    EXPECT_FALSE(zero->HasFlags(TWindow::kFlagVisible));
    EXPECT_TRUE(one->HasFlags(TWindow::kFlagVisible));

    layered.SelectLayer(-1);
    EXPECT_TRUE(zero->HasFlags(TWindow::kFlagVisible));
    EXPECT_FALSE(one->HasFlags(TWindow::kFlagVisible));
    TWindow* everywhere = new TWindow();
    layered.AddChild(everywhere, false);
    EXPECT_TRUE(layered.IsInLayer(everywhere, 0));
    EXPECT_TRUE(layered.IsInLayer(everywhere, 1));

    EXPECT_TRUE(layered.RemoveChild(everywhere));
    EXPECT_FALSE(layered.IsInLayer(everywhere, 0));
    EXPECT_FALSE(layered.IsInLayer(everywhere, 1));
    delete everywhere;

    EXPECT_TRUE(log.Take().empty());
    layered.SelectLayer(2);
    layered.SelectLayer(-2);
    EXPECT_EQ(-1, layered.GetSelectedLayer());
    EXPECT_EQ(2u, log.Take().size());
}

} // namespace
