#pragma once

#include "core/foundation/TString.h"

#include <cstddef>
#include <memory>

class TiXmlElement;

namespace Velt {

struct TAnimDescription;
class TKeyFramedAnimation;

// Reads the XML form of an animation description:
//
//   <anything name=".." source="..">
//     <img name="sheet.png" mask="sheet_mask.png" regx=".." regy=".." w=".." h=".."/>
//     <framelist>
//       <frame x=".." y=".." w=".." h=".." name=".." alpha=".." regx=".." regy=".."
//              xform="a b c d e f"> <anchor name=".." x=".." y=".."/> </frame> ...
//     </framelist>
//     <timeline name=".." frametime=".."> <keyframe frame=".." time=".." .../> ...
//     </timeline> ...
//     <script luascript="..">text</script>
//   </anything>
//
// Names are case-sensitive; an absent attribute reads as empty text. A frame without
// "regx" or "xform" repeats the previous frame's registration point or transform.
class TAnimXmlReader {
public:
    // Files above this size are refused (with a log line, TXmlDocumentReader); the largest
    // descriptions, thousands of frames with anchors, stay well below it.
    static constexpr std::size_t kMaxFileBytes = 8 * 1024 * 1024;

    // Fills description from the file; the four failures are logged with assetName. A
    // file the XML reader refuses reads as one without a sequence node. The "script"
    // element is read only with readScript. On failure the description may be partly
    // filled.
    static bool Read(
        const TString& path, const TString& assetName, TAnimDescription& description, bool readScript);

    // A timeline from its "timeline" element, with its jumps resolved.
    static std::shared_ptr<TKeyFramedAnimation> ReadTimeline(const TiXmlElement& element);
};

} // namespace Velt
