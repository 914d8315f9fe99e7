/*
 * Parses the file into a TinyXML tree and walks it once, copying attributes into the description
 * through small helpers that turn text into numbers. Image, frames, timelines and script are read
 * in that order. The frames must come before the timelines, because the default timeline is built
 * from the frame count. A missing image, frame list or frame ends the read, while a missing
 * timeline or script does not. No state is kept between calls.
 */
#include "core/graphics/animation/TAnimXmlReader.h"

#include "core/foundation/Log.h"
#include "core/foundation/TXmlDocumentReader.h"
#include "core/graphics/animation/TAnimDescription.h"
#include "core/graphics/animation/TKeyFramedAnimation.h"

#include <tinyxml.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace Velt {

namespace {

// Never gives null, so callers can dereference the result at once. Absent and empty attributes
// look the same here; HasAttribute tells them apart.
const char* AttributeText(const TiXmlElement& element, const char* name)
{
    const char* value = element.Attribute(name);
    return value != nullptr ? value : "";
}

bool HasAttribute(const TiXmlElement& element, const char* name)
{
    return element.Attribute(name) != nullptr;
}

bool IsEmptyAttribute(const TiXmlElement& element, const char* name)
{
    return *AttributeText(element, name) == '\0';
}

TString AttributeString(const TiXmlElement& element, const char* name)
{
    return TString(AttributeText(element, name));
}

// Decimal with leading blanks and a sign; stops at the first other character; no digits
// give 0. Out-of-range values are clamped.
int ParseInt(const char* text, bool* parsed = nullptr)
{
    char* end = nullptr;
    // strtol leaves end at text when it finds no digits, which is how parsed tells "0" from "abc".
    const long value = std::strtol(text, &end, 10);
    if (parsed != nullptr)
        *parsed = end != text;
    return static_cast<int>(std::max<long>(INT_MIN, std::min<long>(INT_MAX, value)));
}

int IntAttribute(const TiXmlElement& element, const char* name)
{
    return ParseInt(AttributeText(element, name));
}

// The value only when the attribute holds a number; otherwise unchanged.
void StrictIntAttribute(const TiXmlElement& element, const char* name, int32_t& value)
{
    bool parsed = false;
    // Trailing text is accepted: "12px" stores 12, while "px" or an absent attribute leaves value
    // alone.
    const int number = ParseInt(AttributeText(element, name), &parsed);
    if (parsed)
        value = number;
}

float ParseFloat(const char* text)
{
    const double value = std::strtod(text, nullptr);
    if (std::isnan(value))
        return static_cast<float>(value);
    // Outside the float range the conversion is undefined; take the infinity.
    return value > FLT_MAX ? HUGE_VALF : value < -FLT_MAX ? -HUGE_VALF : static_cast<float>(value);
}

// Six values: each after the next space following the start of the previous one; the
// values after the last space stay 0.
void ParseTransform(const char* text, float transform[6])
{
    for (int i = 0; i < 6; ++i)
        transform[i] = 0.0f;
    const char* start = text;
    transform[0] = ParseFloat(start);
    for (int i = 1; i < 6; ++i) {
        // From the second value on, start points at the space itself, which strtod skips. In "1 0
        // 0 1 5 6" the search steps from space to space and yields all six values; "2 0" sets the
        // first to 2 and leaves the rest 0.
        start = std::strchr(start + 1, ' ');
        if (start == nullptr)
            return;
        transform[i] = ParseFloat(start);
    }
}

void LogMissing(const char* what, const TString& assetName)
{
    // The text in what is a format with one %s, which takes the asset name.
    LogMessage(TString::Format(what, assetName));
}

void ReadImage(const TiXmlElement& img, TAnimDescription& description)
{
    // The presence of "regx" decides for both coordinates; "regy" alone is not read.
    if (HasAttribute(img, "regx")) {
        description.imageRegX = IntAttribute(img, "regx");
        description.imageRegY = IntAttribute(img, "regy");
    }
    // Size values that are not numbers keep what the description already held.
    StrictIntAttribute(img, "w", description.imageWidth);
    StrictIntAttribute(img, "h", description.imageHeight);
    description.imageName = AttributeString(img, "name");
    description.maskName = AttributeString(img, "mask");
}

// Copies from previous are taken after that frame was itself completed, so a value carries on
// through a run of frames: if frame 1 has regx 10 and frames 2 and 3 have none, both get 10. A
// null previous marks the first frame.
void ReadFrame(const TiXmlElement& element, const TAnimFrame* previous, TAnimFrame& frame)
{
    frame.x = IntAttribute(element, "x");
    frame.y = IntAttribute(element, "y");
    frame.w = IntAttribute(element, "w");
    frame.h = IntAttribute(element, "h");
    frame.name = AttributeString(element, "name");
    // Alpha is not inherited: a frame without it is back at 1 even after a frame with 0.5.
    frame.alpha = IsEmptyAttribute(element, "alpha") ? 1.0f : ParseFloat(AttributeText(element, "alpha"));

    // The point is taken or inherited as a pair. A frame with "regx" but no "regy" gets regy 0,
    // not the previous frame's value.
    if (HasAttribute(element, "regx")) {
        frame.regx = IntAttribute(element, "regx");
        frame.regy = IntAttribute(element, "regy");
    } else if (previous != nullptr) {
        frame.regx = previous->regx;
        frame.regy = previous->regy;
    } else {
        frame.regx = 0;
        frame.regy = 0;
    }

    // An xform replaces all six values, so a shorter one does not mix with the previous frame's
    // transform.
    if (HasAttribute(element, "xform"))
        ParseTransform(AttributeText(element, "xform"), frame.transform);
    else if (previous != nullptr)
        std::copy(previous->transform, previous->transform + 6, frame.transform);
    else
        frame.ClearTransform();

    frame.anchors.clear();
    for (const TiXmlElement* anchor = element.FirstChildElement("anchor"); anchor != nullptr;
         anchor = anchor->NextSiblingElement("anchor")) {
        TAnimAnchor point;
        point.name = AttributeString(*anchor, "name");
        point.x = IntAttribute(*anchor, "x");
        point.y = IntAttribute(*anchor, "y");
        frame.anchors.push_back(point);
    }
}

// Counted ahead of reading, so the vector gets its final size at once and an empty list is noticed
// before any frame is read.
int CountFrames(const TiXmlElement& framelist)
{
    int count = 0;
    for (const TiXmlElement* frame = framelist.FirstChildElement("frame"); frame != nullptr;
         frame = frame->NextSiblingElement("frame"))
        ++count;
    return count;
}

void ReadFrames(const TiXmlElement& framelist, int count, TAnimDescription& description)
{
    // The vector must not grow during the loop, since each call holds a pointer to one element and
    // a reference to the next. The count must come from CountFrames on the same element, because
    // the loop does not test element for null.
    description.frames.assign(static_cast<std::size_t>(count), TAnimFrame());
    const TiXmlElement* element = framelist.FirstChildElement("frame");
    for (int i = 0; i < count; ++i, element = element->NextSiblingElement("frame"))
        ReadFrame(*element, i > 0 ? &description.frames[i - 1] : nullptr, description.frames[i]);
}

void ReadTimelines(const TiXmlElement& root, TAnimDescription& description)
{
    const TiXmlElement* element = root.FirstChildElement("timeline");
    if (element == nullptr) {
        description.BuildDefaultTimeline();
        return;
    }
    for (; element != nullptr; element = element->NextSiblingElement("timeline")) {
        std::shared_ptr<TKeyFramedAnimation> timeline = TAnimXmlReader::ReadTimeline(*element);
        // Of several timelines with the same name the last one stays. Unnamed ones share the name
        // "main", so they replace each other too.
        description.timelines[timeline->GetName()] = timeline;
    }
}

void ReadScript(const TiXmlElement& root, TAnimDescription& description)
{
    const TiXmlElement* script = root.FirstChildElement("script");
    if (script == nullptr)
        return;
    // The attribute wins over the element's text, which is read only when the attribute is absent
    // or empty.
    description.scriptText = AttributeString(*script, "luascript");
    if (description.scriptText.IsEmpty()) {
        // GetText gives null for an element without leading text, which becomes an empty script.
        const char* text = script->GetText();
        description.scriptText = text != nullptr ? text : "";
    }
}

T2dKeyFrame ReadKeyFrame(const TiXmlElement& element)
{
    T2dKeyFrame keyFrame;
    keyFrame.frame = 0;
    keyFrame.kind = kNoFrame;
    // "1" becomes index 0, and "0" becomes -1. The subtraction is done in long long, so the
    // smallest int cannot overflow and is clamped back to INT_MIN.
    if (!IsEmptyAttribute(element, "frame")) {
        keyFrame.kind = kFrame;
        // The file counts frames from 1.
        keyFrame.frame
            = static_cast<int32_t>(std::max<long long>(INT_MIN, IntAttribute(element, "frame") - 1LL));
    }
    keyFrame.name = AttributeString(element, "name");

    // A key frame has one kind, so the first non-empty attribute in this order wins: jumpto,
    // switchtotimeline, lua, comment. Each overrides the kind set by "frame". Jumps and switches
    // also reset the index, while Lua and comments keep it: frame="3" with lua gives kLua with
    // frame 2.
    if (!IsEmptyAttribute(element, "jumpto")) {
        keyFrame.kind = kJumpTo;
        keyFrame.argument = AttributeString(element, "jumpto");
        keyFrame.frame = 0;
    } else if (!IsEmptyAttribute(element, "switchtotimeline")) {
        keyFrame.kind = kSwitchToTimeline;
        keyFrame.argument = AttributeString(element, "switchtotimeline");
        keyFrame.frame = 0;
    } else if (!IsEmptyAttribute(element, "lua")) {
        keyFrame.kind = kLua;
        keyFrame.argument = AttributeString(element, "lua");
    } else if (!IsEmptyAttribute(element, "comment")) {
        keyFrame.kind = kComment;
        keyFrame.argument = AttributeString(element, "comment");
    }

    // Only the exact lower-case word "pause" is special. Other text is parsed as a number, so
    // "abc" gives 0, and "-1" or "-2" give the same values as kTimePause and kTimeDefault.
    const char* time = AttributeText(element, "time");
    if (*time == '\0')
        keyFrame.time = T2dKeyFrame::kTimeDefault;
    else if (std::strcmp(time, "pause") == 0)
        keyFrame.time = T2dKeyFrame::kTimePause;
    else
        keyFrame.time = ParseInt(time);
    return keyFrame;
}

} // namespace

bool TAnimXmlReader::Read(
    const TString& path, const TString& assetName, TAnimDescription& description, bool readScript)
{
    TiXmlDocument document;
    // No result is checked here; a refused file shows up below as a document without a root
    // element.
    TXmlDocumentReader::ParseXmlFile(path, kMaxFileBytes, document);

    // Timelines are added to the map by name, so old entries would survive among the new ones if
    // the description were reused.
    description.timelines.clear();

    const TiXmlElement* root = document.FirstChildElement();
    if (root == nullptr) {
        LogMissing("Animation %s does not contain a sequence node", assetName);
        return false;
    }
    description.sequenceName = AttributeString(*root, "name");
    description.source = AttributeString(*root, "source");

    const TiXmlElement* img = root->FirstChildElement("img");
    if (img == nullptr) {
        LogMissing("Animation %s does not contain an img node", assetName);
        return false;
    }
    ReadImage(*img, description);

    const TiXmlElement* framelist = root->FirstChildElement("framelist");
    if (framelist == nullptr) {
        LogMissing("Animation %s does not contain a framelist node", assetName);
        return false;
    }
    const int count = CountFrames(*framelist);
    if (count == 0) {
        // Drops frames left from an earlier read, so the failed description does not pair them
        // with the new image.
        description.frames.clear();
        LogMissing("Animation %s does not contain any frames!", assetName);
        return false;
    }
    ReadFrames(*framelist, count, description);

    ReadTimelines(*root, description);
    if (readScript)
        ReadScript(*root, description);
    return true;
}

std::shared_ptr<TKeyFramedAnimation> TAnimXmlReader::ReadTimeline(const TiXmlElement& element)
{
    TString name = AttributeString(element, "name");
    if (name.IsEmpty())
        name = "main";
    // A timeline without "frametime" gets 0 here; the 50 ms belong only to the default timeline.
    auto timeline = std::make_shared<TKeyFramedAnimation>(name, IntAttribute(element, "frametime"));
    for (const TiXmlElement* keyFrame = element.FirstChildElement("keyframe"); keyFrame != nullptr;
         keyFrame = keyFrame->NextSiblingElement("keyframe"))
        timeline->GetKeyFrames().PushBack(ReadKeyFrame(*keyFrame));
    // Comes after the loop because a jump may name a key frame that stands further down in the
    // file.
    timeline->ResolveJumps();
    return timeline;
}

} // namespace Velt
