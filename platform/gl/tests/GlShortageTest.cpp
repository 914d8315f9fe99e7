// The OpenGL device and the X error handler when memory or the driver fails: the failure is
// named as the run's fatal problem instead of ending the process.
#include "GlFixture.h"

#include "core/foundation/TBulkMemory.h"
#include "core/foundation/TFatalProblem.h"
#include "testing/LogCapture.h"
#include "testing/StderrCapture.h"

#include <X11/Xlib.h>

#include <string>
#include <vector>

using namespace Velt;

namespace {

class GlShortageTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        TFatalProblem::Forget();
    }
    void TearDown() override
    {
        TBulkMemory::RefuseFrom(0);
        TFatalProblem::Forget();
        GlTest::TearDown();
    }
};

} // namespace

// A texture whose memory copy cannot be had is refused as a device out of memory would refuse
// it, and the shortage names the texture's size; with the memory back, it is made.
TEST_F(GlShortageTest, ATextureWithoutMemoryIsRefusedAndNamed)
{
    VeltTest::LogCapture log;
    VeltTest::StderrCapture errors;
    std::shared_ptr<TDeviceTexture> texture;
    TBulkMemory::RefuseFrom(1);
    EXPECT_EQ(E_OUTOFMEMORY,
        device->CreateTexture(96, 32, 1, 0, TDeviceFormat::kA8R8G8B8, TDevicePool::kManaged, texture));
    TBulkMemory::RefuseFrom(0);
    EXPECT_EQ(nullptr, texture);
    EXPECT_TRUE(TFatalProblem::HasOccurred());
    EXPECT_EQ(std::vector<std::string>{"not enough memory to create a 96x32 texture"}, errors.Lines());
    EXPECT_EQ(std::vector<std::string>{"not enough memory to create a 96x32 texture"}, log.Take());
    EXPECT_EQ(D3D_OK,
        device->CreateTexture(96, 32, 1, 0, TDeviceFormat::kA8R8G8B8, TDevicePool::kManaged, texture));
}

// An X error (here a pixmap that does not exist, freed on a connection of the test's own) does
// not end the process in Xlib's default handler: the handler the video start installed names the
// error and the request, and the run's main loop is left to end the run.
TEST_F(GlShortageTest, AnXErrorIsNamedAndEndsTheRun)
{
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(nullptr, display);
    VeltTest::LogCapture log;
    VeltTest::StderrCapture errors;
    const Pixmap missing = 0x1f;
    XFreePixmap(display, missing);
    XSync(display, False);
    XCloseDisplay(display);
    EXPECT_TRUE(TFatalProblem::HasOccurred());
    const std::vector<std::string> lines = errors.Lines();
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(0u, lines[0].find("the graphics driver failed: X error BadPixmap")) << lines[0];
    EXPECT_NE(std::string::npos, lines[0].find("X_FreePixmap")) << lines[0];
    EXPECT_EQ(lines, log.Take());
}
