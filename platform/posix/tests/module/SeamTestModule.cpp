// A module with one known export, loaded by the seam tests.
extern "C" __attribute__((visibility("default"))) int vgSeamAnswer()
{
    return 42;
}
