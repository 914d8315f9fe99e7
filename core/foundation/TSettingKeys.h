#pragma once

namespace Velt {

// The keys of the settings store that the engine reads or writes, with the values the
// engine uses when nothing has set them. Spelled once here so that a key is never
// mistyped (keys are case-sensitive).
class TSettingKeys {
public:
    // Paths, written by LoadSettingsXml; "startupdir" again by the engine main.
    static constexpr const char* kExePath = "exepath";
    static constexpr const char* kProgramDir = "programdir";
    static constexpr const char* kStartupDir = "startupdir";

    // Game identity and version.
    static constexpr const char* kGameName = "gamename";
    static constexpr const char* kDefaultGameName = "Veltgrove Application";
    static constexpr const char* kInternalName = "internalname";
    static constexpr const char* kDefaultInternalName = "VeltgroveGame";
    static constexpr const char* kBuildTag = "buildtag";
    static constexpr const char* kVersion = "version";
    static constexpr const char* kPublisher = "publisher";
    static constexpr const char* kWindowTitle = "windowtitle";
    static constexpr const char* kDefaultWindowTitle = "Veltgrove Application";

    // Data cipher and developer code ("cheatmode" is "1" or "0", see UpdateCheatMode).
    static constexpr const char* kEncryptionKey = "encryptionkey";
    static constexpr const char* kEncryption = "encryption";
    static constexpr const char* kEncryptionDefaultKey = "encryptiondefaultkey";
    static constexpr const char* kEncryptionRawCode = "encryptionrawcode";
    static constexpr const char* kComputerId = "computerid";
    static constexpr const char* kCheatCode = "cheatcode";
    static constexpr const char* kCheatMode = "cheatmode";

    // Platform and folders.
    static constexpr const char* kActiveX = "activex";
    static constexpr const char* kInstallKey = "installkey";
    static constexpr const char* kUserData = "userdata";
    static constexpr const char* kCommonData = "commondata";
    static constexpr const char* kWorkingDir = "workingdir";
    static constexpr const char* kDownloadUrl = "downloadurl";

    // Keys whose writes reach a reaction of the platform.
    static constexpr const char* kMemoryMax = "memorymax";
    static constexpr const char* kDefaultMemoryMax = "536870912";
    static constexpr const char* kViewportScale = "viewportscale";
    static constexpr const char* kCollectSpecs = "collectspecs";
    static constexpr const char* kGetSpecs = "getspecs";
    static constexpr const char* kCollectDxSpecs = "collectdxspecs";
    static constexpr const char* kStopDxSpecs = "stopdxspecs";
    static constexpr const char* kDumpDxSpecs = "dumpdxspecs";
    static constexpr const char* kSpecs = "specs";

    // Renderer budget (no reaction).
    static constexpr const char* kVirtualVram = "virtualvram";
    static constexpr const char* kDefaultVirtualVram = "54525952";

    // Script budget: the bytes one Lua state may hold while a script runs, read when a
    // script makes its state (no reaction).
    static constexpr const char* kLuaMemoryMax = "luamemorymax";
    static constexpr const char* kDefaultLuaMemoryMax = "268435456";

    // Test setting: the picture of this name (as a texture names it, e.g.
    // "backgrounds/splash.png") is given a texture of kHugePictureSide pixels a side instead of
    // its own size, a gigabyte of memory, so that a test under an address-space limit runs out
    // of memory in the game's own allocation rather than anywhere the limit happens to bite.
    static constexpr const char* kHugePicture = "hugepicture";
    static constexpr int kHugePictureSide = 16384;

    // Switches, enabled when their text reads as a non-zero integer.
    static constexpr const char* kStringTest = "stringtest";
    static constexpr const char* kVistrel = "vistrel";
    static constexpr const char* kPostMetrics = "postmetrics";
    static constexpr const char* kSoftwareTextureCulling = "softwaretextureculling";
    static constexpr const char* kNoFlipCenter = "noflipcenter";
    static constexpr const char* kNoOsHotkey = "nooshotkey";
    static constexpr const char* kAlwaysAllowWindowed = "alwaysallowwindowed";
    static constexpr const char* kVsyncWinMode = "vsyncwinmode";
    static constexpr const char* kNeedShaders = "needshaders";
    static constexpr const char* kDisableAlphaTest = "disablealphatest";
    static constexpr const char* kNoJit = "nojit";
    static constexpr const char* kKeepOggUncompressed = "keepogguncompressed";
    static constexpr const char* kFixDrawSprite = "fixdrawsprite";
    static constexpr const char* kVerboseDebug = "verbosedebug";
    static constexpr const char* kAnimReadOldScript = "animreadoldscript";
    static constexpr const char* kAutoSlow = "autoslow";
    static constexpr const char* kShutdown = "shutdown";

    // Metrics, scores and the Flash host.
    static constexpr const char* kPostMetricsId = "postmetricsid";
    static constexpr const char* kPortalName = "portalname";
    static constexpr const char* kSite = "site";
    static constexpr const char* kPostSettingsParam = "postsettingsparam";
    static constexpr const char* kGameHandle = "vggamehandle";
    static constexpr const char* kGameModeName = "vggamemodename";
    static constexpr const char* kGameMedalName = "vggamemedalname";
    static constexpr const char* kFlashMajorVersion = "flashmajorversion";
    static constexpr const char* kDxBroken = "dxbroken";

    // Statistics and debugging.
    static constexpr const char* kCurrentSpriteCount = "current_sprite_count";
    static constexpr const char* kWarnOnDeadSound = "warnondeadsound";
    static constexpr const char* kAssertOnDroppedSound = "assert_on_dropped_sound";
    static constexpr const char* kDebugTextCalibration = "debugtextcalibration";

    // Kept in the engine's key list, read only by the game or scripts.
    static constexpr const char* kVsync = "vsync";
    static constexpr const char* kHiscoreLocal = "hiscorelocal";
    static constexpr const char* kHiscoreAnon = "hiscoreanon";
    static constexpr const char* k3dDebug = "3ddebug";
    static constexpr const char* kAtlasDebug = "atlasdebug";
    static constexpr const char* kAssetDebug = "assetdebug";
    static constexpr const char* kMonitorFrequency = "monitorfrequency";
    static constexpr const char* kNoWindow = "nowindow";
    static constexpr const char* kPortraitOrientation = "portraitorientation";
    static constexpr const char* kUseMacStorePaths = "usemacstorepaths";
};

} // namespace Velt
