#include "testing/LogCapture.h"

#include "core/foundation/Log.h"

#include <fstream>

namespace VeltTest {

namespace {

// Every line starts with "Www Mmm dd hh:mm:ss yyyy: ".
std::string WithoutTimeStamp(const std::string& line)
{
    const std::size_t separator = line.find(": ");
    return separator == std::string::npos ? line : line.substr(separator + 2);
}

} // namespace

LogCapture::LogCapture()
{
    // The first opening hands over start-up problems kept from earlier tests; the second
    // starts the log afresh without them.
    Velt::InitLog(m_folder.Path().c_str());
    Velt::InitLog(m_folder.Path().c_str());
}

LogCapture::~LogCapture()
{
    Velt::InitLog(nullptr);
}

std::vector<std::string> LogCapture::Take()
{
    std::vector<std::string> messages;
    std::ifstream in(m_folder.Path() + "/logfile.txt");
    std::string line;
    while (std::getline(in, line))
        messages.push_back(WithoutTimeStamp(line));
    Velt::InitLog(m_folder.Path().c_str());
    return messages;
}

} // namespace VeltTest
