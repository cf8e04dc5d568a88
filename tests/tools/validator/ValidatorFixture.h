#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "validator/Validator.h"

namespace dino::validate {

// A game build in miniature, in a fresh temporary folder: a copy of fixtures/good plus what is not
// committed, made here: the clip Resources/Audios/beep.wav, the packaged fonts (links to the game
// build's) and the streaming folder, packed from the copy as the build packs the game's.
class ValidatorFixture {
  public:
    ValidatorFixture();
    ~ValidatorFixture();
    ValidatorFixture(const ValidatorFixture&) = delete;
    ValidatorFixture& operator=(const ValidatorFixture&) = delete;

    const std::filesystem::path& root() const { return root_; }
    ValidatorOptions options() const;
    ValidationReport Run() const { return Validator::Run(options()); }

    // Edits of the copy, relative to root(); false when the file or the text is not there. An edited
    // template or streamed scene is packed again, as the build does (when it no longer packs, its old
    // bundle stays: the broken file is the finding).
    bool Replace(const std::string& file, const std::string& from, const std::string& to) const;
    bool Remove(const std::string& file) const;
    bool Write(const std::string& file, const std::string& text) const;
    // The same edit, leaving the file's bundle as it was packed before.
    bool ReplaceUnpacked(const std::string& file, const std::string& from, const std::string& to) const;

    // A mono 16-bit WAV of `samples` samples of silence.
    static std::string SilentWav(int samples);

  private:
    void PackStreaming();
    // Packs the bundle of `file` (relative to root()) when it is a template or a streamed scene.
    bool Pack(const std::string& file, std::string& error) const;
    void Repack(const std::string& file) const;
    std::vector<std::string> streamedScenes_;
    bool packed_ = false;
    std::filesystem::path root_;
};

}  // namespace dino::validate
