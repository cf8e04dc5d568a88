/*
 * Appends each event to a file as one JSON line, opening and closing the file per call so that no
 * handle is held between events.
 */
#include "core/JsonLinesAnalyticsSink.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/UserData.h"
#include "platform/time/Clock.h"

namespace dino {

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(std::filesystem::path file) : file_(std::move(file)) {}

std::filesystem::path JsonLinesAnalyticsSink::file() const {
    if (!file_.empty()) return file_;
    auto folder = UserData::Folder();
    return folder.empty() ? std::filesystem::path() : folder / kFileName;
}

void JsonLinesAnalyticsSink::LogEvent(const std::string& name) {
    const auto path = file();
    if (path.empty())
        throw std::runtime_error("no user data folder to write " + std::string(kFileName) + " into");
    nlohmann::json line{{"event", name}, {"seconds", Clock::current ? Clock::current->unscaledTime : 0.0}};
    std::ofstream out(path, std::ios::app);
    if (out) out << line.dump() << '\n';
    // Flushing before the test makes a failed write show here as an exception; left to the
    // destructor it would pass unnoticed. A file that did not open ends in the same throw.
    out.flush();
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace dino
