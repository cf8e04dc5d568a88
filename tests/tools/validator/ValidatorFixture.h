#pragma once
#include <filesystem>
#include <string>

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

    // Edits of the copy, relative to root(); false when the file or the text is not there.
    bool Replace(const std::string& file, const std::string& from, const std::string& to) const;
    bool Remove(const std::string& file) const;
    bool Write(const std::string& file, const std::string& text) const;

    // A mono 16-bit WAV of `samples` samples of silence.
    static std::string SilentWav(int samples);

  private:
    void PackStreaming() const;
    std::filesystem::path root_;
};

}  // namespace dino::validate
