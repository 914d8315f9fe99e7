/*
 * Turns a device-layer result code into readable log text by searching a constant table that pairs
 * each code with its symbolic name and a short description. The lookup changes no state, and a
 * code without a row gets a fixed fallback text.
 */
#include "core/foundation/DxErrorText.h"

namespace Velt {

namespace {

// One table row; both texts point at string literals, so rows own nothing and need no cleanup.
struct ResultText {
    HRESULT code;
    // Spelled by hand to match the constant in the code field; the compiler does not check that
    // the two agree.
    const char* name;
    const char* description;
};

// Each code appears once, so row order does not affect the answer. A result constant added to the
// header also needs a row here, or its text falls back to the unknown one.
const ResultText kResultTexts[] = {
    {D3D_OK, "D3D_OK", "No error occurred"},
    {D3DOK_NOAUTOGEN, "D3DOK_NOAUTOGEN", "Mipmaps of this format cannot be generated automatically"},
    {E_NOTIMPL, "E_NOTIMPL", "Not implemented"},
    {E_NOINTERFACE, "E_NOINTERFACE", "The requested interface is not supported"},
    {E_POINTER, "E_POINTER", "Invalid pointer"},
    {E_FAIL, "E_FAIL", "Unspecified failure"},
    {E_OUTOFMEMORY, "E_OUTOFMEMORY", "Not enough memory to complete the call"},
    {E_INVALIDARG, "E_INVALIDARG", "An invalid parameter was passed"},
    {D3DERR_OUTOFVIDEOMEMORY, "D3DERR_OUTOFVIDEOMEMORY", "Not enough display memory to complete the call"},
    {D3DERR_WASSTILLDRAWING, "D3DERR_WASSTILLDRAWING", "The surface is still in use by a drawing operation"},
    {D3DERR_WRONGTEXTUREFORMAT, "D3DERR_WRONGTEXTUREFORMAT", "The texture format cannot be used here"},
    {D3DERR_UNSUPPORTEDCOLOROPERATION, "D3DERR_UNSUPPORTEDCOLOROPERATION",
        "The colour blending operation is not supported"},
    {D3DERR_UNSUPPORTEDCOLORARG, "D3DERR_UNSUPPORTEDCOLORARG",
        "The colour blending argument is not supported"},
    {D3DERR_UNSUPPORTEDALPHAOPERATION, "D3DERR_UNSUPPORTEDALPHAOPERATION",
        "The alpha blending operation is not supported"},
    {D3DERR_UNSUPPORTEDALPHAARG, "D3DERR_UNSUPPORTEDALPHAARG",
        "The alpha blending argument is not supported"},
    {D3DERR_TOOMANYOPERATIONS, "D3DERR_TOOMANYOPERATIONS",
        "More texture blending operations than the device supports"},
    {D3DERR_CONFLICTINGTEXTUREFILTER, "D3DERR_CONFLICTINGTEXTUREFILTER",
        "The texture filters cannot be used together"},
    {D3DERR_UNSUPPORTEDFACTORVALUE, "D3DERR_UNSUPPORTEDFACTORVALUE",
        "The texture factor value is not supported"},
    {D3DERR_CONFLICTINGRENDERSTATE, "D3DERR_CONFLICTINGRENDERSTATE",
        "The render states cannot be used together"},
    {D3DERR_UNSUPPORTEDTEXTUREFILTER, "D3DERR_UNSUPPORTEDTEXTUREFILTER",
        "The texture filter is not supported"},
    {D3DERR_CONFLICTINGTEXTUREPALETTE, "D3DERR_CONFLICTINGTEXTUREPALETTE", "The texture palettes conflict"},
    {D3DERR_DRIVERINTERNALERROR, "D3DERR_DRIVERINTERNALERROR", "Internal driver error"},
    {D3DERR_NOTFOUND, "D3DERR_NOTFOUND", "The requested item was not found"},
    {D3DERR_MOREDATA, "D3DERR_MOREDATA", "More data is available than the buffer can hold"},
    {D3DERR_DEVICELOST, "D3DERR_DEVICELOST", "The device is lost and cannot be reset yet"},
    {D3DERR_DEVICENOTRESET, "D3DERR_DEVICENOTRESET", "The device is lost and can be reset now"},
    {D3DERR_NOTAVAILABLE, "D3DERR_NOTAVAILABLE", "The queried technique or format is not available"},
    {D3DERR_INVALIDDEVICE, "D3DERR_INVALIDDEVICE", "The requested device type is not valid"},
    {D3DERR_INVALIDCALL, "D3DERR_INVALIDCALL", "Invalid call"},
    {D3DERR_DRIVERINVALIDCALL, "D3DERR_DRIVERINVALIDCALL", "The driver refused the call"},
};

} // namespace

TString GetDxErrorText(HRESULT code)
{
    for (const ResultText& entry : kResultTexts) {
        // The whole 32-bit value must match, not just its failure bit or facility. For example,
        // 0x88760868 gives "D3DERR_DEVICELOST: The device is lost and cannot be reset yet".
        if (entry.code == code)
            return TString(entry.name) + TString(": ") + TString(entry.description);
    }
    // Reached by success codes too: 1 has no row, so it is reported as unknown although it is not
    // a failure.
    return TString("Unknown: Unknown result code");
}

} // namespace Velt
