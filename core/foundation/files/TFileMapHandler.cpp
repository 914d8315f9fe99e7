/*
 * Pairs a path with a shared mapping that is created closed and never replaced by opening or
 * closing.
 */
#include "core/foundation/files/TFileMapHandler.h"

namespace Velt {

TFileMapHandler::TFileMapHandler() : m_data(std::make_shared<TFileMapData>())
{}

TFileMapHandler::TFileMapHandler(const TString& mappedPath)
    : m_data(std::make_shared<TFileMapData>()), m_path(mappedPath)
{}

TFileMapHandler::~TFileMapHandler() = default;

bool TFileMapHandler::Open(const TString& mappedPath)
{
    // Stored before mapping, so the path is kept even when mapping fails.
    m_path = mappedPath;
    return m_data->Open(mappedPath);
}

void TFileMapHandler::Close()
{
    m_data->Close();
}

} // namespace Velt
