/*
 * Turns a COLLADA document into container lists. Process parses the file into a local document,
 * hands its root to a TDaeReader and appends what the reader built. The load state is set last,
 * once the lists are filled and registered.
 */
#include "core/model/TDaeFile.h"

#include "core/foundation/Log.h"
#include "core/foundation/TXmlDocumentReader.h"
#include "core/foundation/files/FileLayer.h"
#include "core/model/ContainerFiles.h"
#include "core/model/dae/TDaeReader.h"

#include <tinyxml.h>

#include <string>

namespace Velt {

VG_DEFINE_CLASS(TDaeFile, TContainerFileImpl);

TDaeFile::TDaeFile(const TString& fileName) : m_fileName(fileName)
{}

bool TDaeFile::Process()
{
    // A repeated call must not append the same items a second time, so a final state only repeats
    // its result.
    if (GetLoadState() != kNotLoaded)
        return GetLoadState() == kLoaded;
    if (!FileExists(m_fileName))
        return false;

    // Owns the nodes that root points to, so it has to stay alive as long as root is in use.
    TiXmlDocument document;
    // A damaged or refused document leaves no root: it is reported as such below.
    TXmlDocumentReader::ParseXmlFile(m_fileName, kMaxDocumentBytes, document);
    const TiXmlElement* root = document.RootElement();
    if (root == nullptr) {
        LogMessage(TString::Format("ERROR: Collada File %s has no root element.", m_fileName));
        return false;
    }
    if (std::string(root->Value()) != "COLLADA") {
        LogMessage(TString::Format("ERROR: Collada File %s missing 'COLLADA' element.", m_fileName));
        return false;
    }

    TDaeReader reader(GetContainerBaseName(*this), root, TString());
    m_cameras.Append(reader.GetCameras());
    m_models.Append(reader.GetModels());
    m_meshes.Append(reader.GetMeshes());
    m_animations.Append(reader.GetAnimations());
    RegisterContainedLists(GetContainerBaseName(*this), m_cameras, m_meshes, m_models, m_animations);
    // Set only after the lists are complete: a getter that sees a state other than 0 no longer
    // waits and would read half-filled lists.
    SetLoadState(reader.IsOk() ? kLoaded : kLoadFailed);
    return reader.IsOk();
}

} // namespace Velt
