// Reads arbitrary bytes as the music playlist. The track names must be at most the pool
// size plus the five fixed tracks and never more than the words that follow the count;
// a music player over that playlist must start every track index and the pool without
// reading past the names (through sound services that find no sound).
#include "core/foundation/files/FileLayer.h"
#include "game/framework/audio/MusicManager.h"
#include "game/framework/audio/MusicOutput.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

class SilentOutput : public MusicOutput {
public:
    std::shared_ptr<Velt::TSound> GetSound(const Velt::TString& /*name*/) override { return nullptr; }
    std::shared_ptr<Velt::TSoundInstance> Play(Velt::TSound& /*sound*/, bool /*loop*/) override { return nullptr; }
    void Stop(Velt::TSoundInstance& /*instance*/) override {}
    void SetPaused(Velt::TSoundInstance& /*instance*/, bool /*pause*/) override {}
    void SetCallBack(Velt::TSoundInstance& /*instance*/, Velt::TSoundCallBack* /*callBack*/) override {}
    void SetGroupVolume(int /*group*/, float /*volume*/) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 16) {
        return 0;
    }
    WordList words;
    AppendWords(reinterpret_cast<const char*>(data), int(size), words);
    const std::size_t available = words.empty() ? 0 : words.size() - 1;
    std::vector<Velt::TString> tracks;
    int poolSize = 0;
    MusicManager::ReadPlaylist(words, tracks, poolSize);
    if (tracks.size() > available || (poolSize < 1 && !tracks.empty())
        || (poolSize >= 1 && tracks.size() > std::size_t(poolSize) + MusicManager::kFixedTracks)) {
        std::abort();
    }

    Velt::RegisterMemoryFile(MusicManager::kPlaylist, data, int(size));
    {
        MusicManager music(std::make_unique<SilentOutput>());
        for (int track = -1; track <= 6; ++track) {
            music.PlayTrack(track, 3, true);
        }
        music.PlayTrack(MusicManager::kPoolTrack, 2, false);
        music.Update(0.02f);
        music.StopMusic();
    }
    Velt::RegisterMemoryFile(MusicManager::kPlaylist, nullptr, 0);
    return 0;
}
