#pragma once
// Test-only asset type and a script with asset fields, shared by the assets and bundle tests.
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/assets/TextAsset.h"
#include "platform/log/Log.h"
#include "platform/object/Script.h"
#include "platform/reflect/Registry.h"
#include "platform/scene/Template.h"

namespace dino::test {

// Raw bytes from "<path>.blob": stands in for textures and clips.
class Blob final : public Asset {
  public:
    static constexpr const char* kAssetType = "TestBlob";
    explicit Blob(std::vector<uint8_t> b) : bytes(std::move(b)) {}
    size_t memoryBytes() const override { return bytes.size(); }
    std::vector<uint8_t> bytes;

  protected:
    void OnRelease() override { std::vector<uint8_t>().swap(bytes); }
};

// Registers the Blob loader (idempotent: a later registration replaces the earlier one).
void RegisterBlobLoader();
// Blobs from "<path>.kblob" under the type kKeptBlob, whose loader keeps them a while when unused.
inline constexpr const char* kKeptBlob = "TestKeptBlob";
void RegisterKeptBlobLoader();

}  // namespace dino::test

namespace dino {

class Holder : public Script {
    DINO_COMPONENT(Holder)
  public:
    std::shared_ptr<test::Blob> _Blob;
    std::shared_ptr<TextAsset> _Text;
    std::shared_ptr<Template> _Nested;
};

}  // namespace dino

namespace dino::test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
  public:
    TempDir() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("dino_assets_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path Write(const std::string& rel, const std::string& content) const {
        auto file = path_ / rel;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }

  private:
    std::filesystem::path path_;
};

// Records the log's warnings and errors while it lives.
class LogCapture {
  public:
    LogCapture() {
        id_ = Log::AddListener([this](const LogEntry& e) {
            if (e.level == LogLevel::Warning) warnings.push_back(e.message);
            if (e.level == LogLevel::Error) errors.push_back(e.message);
        });
    }
    ~LogCapture() { Log::RemoveListener(id_); }
    std::vector<std::string> warnings, errors;

  private:
    int id_;
};

}  // namespace dino::test
