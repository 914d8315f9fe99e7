#include "core/foundation/TString.h"
#include "core/foundation/TThread.h"

#include <cstdio>

using Velt::TString;

int main()
{
    Velt::TThread::AssignThreadNumber();
    std::printf("%s\n", TString::Format("Veltgrove engine: main thread number %d",
                                        Velt::TThread::GetCurrentThreadNumber()).c_str());

    const TString shop("Sudsby Grooming");
    std::printf("%s\n", TString::Format("%s opens with %d stations and %.2f in the till", shop, 4, 125.5f).c_str());
    std::printf("%s\n", TString::Format("%2% waits for %1%", "the shampoo", TString("Whiskers the cat")).c_str());
    std::printf("%s\n", TString::Format("Level %d of %d: %d%% done, goal %8x", 12, 48, 25, 0xBEEFu).c_str());
    std::printf("%s\n", TString::Format("%s is %d characters long (%d bytes)", TString("caf\xC3\xA9"),
                                        TString("caf\xC3\xA9").Length(), TString("caf\xC3\xA9").ByteLength()).c_str());
    return 0;
}
