#pragma once

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TString.h"

#include <cstddef>
#include <vector>

class TiXmlDocument;

namespace Velt {

// The contents of the cross-sell page file "xsell/xsell.xml": up to kMaxGames advertised
// games in file order (further "gameinfo" elements are ignored), the optional site link
// and the optional centre texts. A missing, oversized or malformed file, or one whose root
// is not "xsell", reads as no games, no site link and no centre texts; nothing is logged
// beyond the XML reader's refusals. Stateless apart from the parsed values; any thread.
class TXSellConfig {
public:
    VG_DECLARE_ROOT_CLASS(TXSellConfig);

    static constexpr int kMaxGames = 7;
    // Larger page files are refused unread.
    static constexpr std::size_t kMaxFileBytes = 256 * 1024;
    // A link colour that is not six characters long becomes this one.
    static constexpr const char* kDefaultLinkColor = "003cff";

    struct TGame {
        TString description;
        TString linkText;
        TString color;
        TString link;
    };

    TXSellConfig() = default;
    virtual ~TXSellConfig() = default;

    // Reads the file through the file layer; false when it gave no "xsell" root.
    bool LoadFile(const TString& path);
    // The same from text in memory.
    bool LoadText(const char* text, std::size_t length);

    const std::vector<TGame>& GetGames() const { return m_games; }
    bool HasSiteLink() const { return m_hasSiteLink; }
    const TString& GetSiteLink() const { return m_siteLink; }
    bool HasCenterText() const { return m_hasCenterText; }
    const TString& GetCenterText1() const { return m_centerText1; }
    const TString& GetCenterText2() const { return m_centerText2; }

    // The description of game number (1-based), followed, when it has a link text, by the
    // underlined, coloured rich-text link whose id is the button "xsellbutton<number>".
    static TString DescribeGame(const TGame& game, int number);

private:
    bool ReadDocument(const TiXmlDocument& document);
    void Clear();

    std::vector<TGame> m_games;
    bool m_hasSiteLink = false;
    TString m_siteLink;
    bool m_hasCenterText = false;
    TString m_centerText1;
    TString m_centerText2;
};

} // namespace Velt
