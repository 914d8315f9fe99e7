#pragma once

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TVec2.h"

#include <cstddef>
#include <memory>
#include <vector>

class MouseObject;
class TextPackage;

// What one comic page shows besides its picture: parallel lists with one entry per text of
// the page, in file order, so that entry i of every list belongs to the i-th text. The page
// reader (ParseComicScript) fills them; the comic viewer owns them, grows the bubbles and
// reveals the texts.
//
//   texts         the laid-out text, hidden while it waits for its show time
//   bubbles       the speech bubble under the text; scale (0, 0) until revealed
//   bubbleOn      false for a text shown without bubble and pointer
//   pointers      the bubble's tail, placed by the text's pointer words
//   showTimes     whole seconds after which the text pops up (unsigned: a negative time in
//                 the file waits for a press)
//   bubbleSizes   the bubble's full scale; (0, 0) while the bubble is off
//   bubbleGrowth  the scale the bubble gains per second while it grows
//
// The pointers and bubbles take no input. A value record; copies share the objects. Main
// thread only.
class ComicPage {
public:
    VG_DECLARE_ROOT_CLASS(ComicPage);

    ComicPage();
    virtual ~ComicPage();
    ComicPage(const ComicPage&) = default;
    ComicPage& operator=(const ComicPage&) = default;

    // Empties every list, releasing the objects of the page.
    void Clear();
    // The number of texts whose entries are complete in every list.
    std::size_t GetTextCount() const { return texts.size(); }

    std::vector<std::shared_ptr<TextPackage>> texts;
    std::vector<std::shared_ptr<MouseObject>> bubbles;
    std::vector<bool> bubbleOn;
    std::vector<std::shared_ptr<MouseObject>> pointers;
    std::vector<unsigned int> showTimes;
    std::vector<Velt::TVec2> bubbleSizes;
    std::vector<Velt::TVec2> bubbleGrowth;
};
