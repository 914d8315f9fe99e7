// The test-harness module of the tests: replaces the command line it is offered.
extern "C" __attribute__((visibility("default"))) int TestHook(const char** commandLine)
{
    static const char replaced[] = "--multiple -harness";
    *commandLine = replaced;
    return 1;
}
