#include "core/foundation/TThread.h"

#include <cstdio>

int main()
{
    Velt::TThread::AssignThreadNumber();
    std::printf("Veltgrove engine: main thread number %d\n", Velt::TThread::GetCurrentThreadNumber());
    return 0;
}
