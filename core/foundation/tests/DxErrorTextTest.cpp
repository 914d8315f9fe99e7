/*
 * Checks that an error code becomes text of the form "NAME: description", with a fixed text for a
 * code that is not known.
 */
#include "core/foundation/DxErrorText.h"

#include <gtest/gtest.h>

#include <string>

using namespace Velt;

TEST(DxErrorText, NamesTheCodeBeforeItsDescription)
{
    struct Case {
        HRESULT code;
        const char* name;
    };
    const Case cases[] = {
        {D3D_OK, "D3D_OK"},
        {D3DERR_DEVICELOST, "D3DERR_DEVICELOST"},
        {D3DERR_DEVICENOTRESET, "D3DERR_DEVICENOTRESET"},
        {D3DERR_OUTOFVIDEOMEMORY, "D3DERR_OUTOFVIDEOMEMORY"},
        {D3DERR_INVALIDCALL, "D3DERR_INVALIDCALL"},
        {E_OUTOFMEMORY, "E_OUTOFMEMORY"},
    };
    for (const Case& c : cases) {
        const std::string text = GetDxErrorText(c.code).c_str();
        const std::string prefix = std::string(c.name) + ": ";
        EXPECT_EQ(prefix, text.substr(0, prefix.size())) << text;
        // The description's wording is left open; it only has to be there, so the text must be
        // longer than the prefix.
        EXPECT_GT(text.size(), prefix.size()) << text;
    }
}

TEST(DxErrorText, EachCallKeepsItsOwnText)
{
    // Both texts are held before either is checked: a buffer shared between calls would show the
    // second name in both.
    const TString lost = GetDxErrorText(D3DERR_DEVICELOST);
    const TString invalid = GetDxErrorText(D3DERR_INVALIDCALL);
    EXPECT_EQ(0u, std::string(lost.c_str()).find("D3DERR_DEVICELOST: "));
    EXPECT_EQ(0u, std::string(invalid.c_str()).find("D3DERR_INVALIDCALL: "));
}

TEST(DxErrorText, UnknownCodeGivesTheUnknownText)
{
    EXPECT_STREQ("Unknown: Unknown result code", GetDxErrorText(0x12345678).c_str());
}
