#include "core/foundation/files/TFileMapHandler.h"

namespace Velt {

TFileMapHandler::TFileMapHandler() : data(std::make_shared<TFileMapData>())
{
}

TFileMapHandler::TFileMapHandler(const TString& mappedPath)
    : data(std::make_shared<TFileMapData>()), path(mappedPath)
{
}

TFileMapHandler::~TFileMapHandler() = default;

bool TFileMapHandler::Open(const TString& mappedPath)
{
    path = mappedPath;
    return data->Open(mappedPath);
}

void TFileMapHandler::Close()
{
    data->Close();
}

} // namespace Velt
