/*
 * Checks that SettingsStore keeps its values on disk, in memory and through damage. Most tests
 * open a second store on the same folder, which can only know what the first one wrote. Others
 * plant a bad file before a store is built and look at what was moved aside and logged. The last
 * ones make saving fail or leave the store without a folder, where values must still be readable
 * from memory.
 */
#include <sys/stat.h>

#include "SettingsFixture.h"
#include "platform/settings/SettingsStore.h"

using namespace dino;
using dino::test::SettingsFixture;

namespace {

class SettingsStoreTest : public SettingsFixture {};

}  // namespace

// Two stores in turn stand for two launches; the inner scope ends the first before the second
// opens. The folders do not exist yet, so the store has to create both levels. The values try a
// negative number, the largest 32-bit int and text with quotes, a newline and characters outside
// ASCII.
TEST_F(SettingsStoreTest, ValuesSurviveTheNextLaunch) {
    {
        SettingsStore first(dir_ / "nested" / "folder");
        first.SetString("FirstRun", "false");
        first.SetInt("RateInterval", -3);
        first.SetInt("CenterRateInterval", 2147483647);
        first.SetString("Name", "小恐龙 \"quoted\"\n");
        first.SetInt("Gone", 1);
        first.DeleteKey("Gone");
    }
    SettingsStore second(dir_ / "nested" / "folder");
    EXPECT_EQ(second.GetString("FirstRun", "absent"), "false");
    EXPECT_EQ(second.GetInt("RateInterval", 0), -3);
    EXPECT_EQ(second.GetInt("CenterRateInterval", 0), 2147483647);
    EXPECT_EQ(second.GetString("Name"), "小恐龙 \"quoted\"\n");
    EXPECT_FALSE(second.HasKey("Gone"));
    EXPECT_EQ(second.GetInt("Gone", 5), 5);
    EXPECT_TRUE(logged_.empty());
}

TEST_F(SettingsStoreTest, EveryChangeIsOnDiskAtOnceWithNoTemporaryFileLeft) {
    SettingsStore store(dir_);
    EXPECT_FALSE(std::filesystem::exists(file())) << "nothing to write before the first change";
    for (int i = 0; i < 5; ++i) {
        store.SetInt("counter", i);
        // A new store reads the file while the first is still open, so the value cannot come from
        // memory, and nobody has called Save.
        EXPECT_EQ(SettingsStore(dir_).GetInt("counter", -1), i);
        // The exact set of names also catches a temporary file left behind.
        EXPECT_EQ(FolderNames(), std::set<std::string>{"settings.json"});
    }
    store.DeleteAll();
    SettingsStore after(dir_);
    EXPECT_FALSE(after.HasKey("counter"));
}

TEST_F(SettingsStoreTest, ATemporaryFileLeftByAKilledWriteIsRemovedAndTheSettingsStay) {
    Write(file(), R"({"Music": 1, "Name": "rex"})");
    Write(dir_ / "settings.json.tmp", R"({"Music": 0, "Na)");  // the write was killed mid-way
    SettingsStore store(dir_);
    EXPECT_EQ(FolderNames(), std::set<std::string>{"settings.json"});
    EXPECT_EQ(store.GetInt("Music", -1), 1);
    EXPECT_EQ(store.GetString("Name"), "rex");
    // Compared as text: a rewrite with the same values but other spacing would fail, so opening
    // must only read.
    EXPECT_EQ(Read(file()), R"({"Music": 1, "Name": "rex"})") << "the settings file is left as it was";
    EXPECT_TRUE(logged_.empty());
}

// No conversion takes place: the string "7" does not read as the number 7, nor 3 as text. Setting
// a key with the other type replaces the old value, so "retyped" ends as a string only.
TEST_F(SettingsStoreTest, AKeyHoldsOneTypeAndTheOtherTypeReadsAsDefault) {
    {
        SettingsStore store(dir_);
        store.SetString("text", "7");
        store.SetInt("number", 3);
        store.SetInt("retyped", 1);
        store.SetString("retyped", "now a string");
    }
    SettingsStore store(dir_);  // types come back from the file as they went in
    EXPECT_EQ(store.GetInt("text", -1), -1);
    EXPECT_EQ(store.GetString("number", "default"), "default");
    EXPECT_EQ(store.GetInt("retyped", -1), -1);
    EXPECT_EQ(store.GetString("retyped"), "now a string");
    EXPECT_TRUE(store.HasKey("text"));
    EXPECT_TRUE(store.HasKey("number"));
}

TEST_F(SettingsStoreTest, BadFileIsSetAsideUntouchedAndTheStoreStartsEmpty) {
    // Some of these are valid JSON that the store still refuses, as it holds only strings and
    // 32-bit integers in one object. The garbage is built with its length of 10, because a plain C
    // string would end at the first of its zero bytes.
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"broken JSON", "{\"RateInterval\": 3"},
        {"empty file", ""},
        {"not an object", "[1, 2]"},
        {"float value", "{\"RateInterval\": 1.5}"},
        {"bool value", "{\"FirstRun\": true}"},
        {"integer beyond 32 bits", "{\"RateInterval\": 99999999999}"},
        {"binary garbage", std::string("\x89PNG\r\n\x1a\n\0\0", 10)},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs an empty folder: with an earlier file still set aside, the number would
        // no longer be 1.
        std::filesystem::remove_all(dir_);
        logged_.clear();
        Write(file(), c.text);
        SettingsStore store(dir_);
        EXPECT_FALSE(store.HasKey("RateInterval"));
        EXPECT_FALSE(store.HasKey("FirstRun"));
        auto aside = dir_ / "settings.json.corrupt-1";
        EXPECT_EQ(Read(aside), c.text);
        EXPECT_FALSE(std::filesystem::exists(file()));
        // One warning names both places, where the file was and where it went.
        LogEntry warning = OnlyLogged(LogLevel::Warning);
        EXPECT_NE(warning.message.find(aside.string()), std::string::npos) << warning.message;
        EXPECT_NE(warning.message.find(file().string()), std::string::npos) << warning.message;

        store.SetInt("RateInterval", 1);  // the store works on a fresh file
        EXPECT_EQ(SettingsStore(dir_).GetInt("RateInterval"), 1);
    }
}

// A damaged file is reported with where it broke, once, and nothing but it is moved: the folder's
// other files stay, and the damaged text is kept byte for byte.
TEST_F(SettingsStoreTest, DamagedJsonIsReportedWithLineAndColumn) {
    struct Case {
        const char* what;
        std::string text;
        int line, column;
        const char* message;
    } cases[] = {
        {"cut short", "{\"RateInterval\": 3", 1, 19, "unexpected end of input"},
        {"trailing comma", "{\n  \"Music\": 1,\n  \"Name\": \"rex\",\n}", 4, 1, "expected string literal"},
        {"number past a double", "{\n  \"Music\": 1e400\n}", 2, 12, "number overflow"},
        {"comment", "{\"Music\": 1} // louder", 1, 14, "syntax error"},
        {"empty file", "", 1, 1, "unexpected end of input"},
        {"bad UTF-8", "{\"Name\": \"\xFF\"}", 1, 11, "invalid string"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir_);
        logged_.clear();
        Write(file(), c.text);
        Write(dir_ / "keep.txt", "another file");
        SettingsStore store(dir_);
        // Even where "Music": 1 stands before the damage, nothing is kept from the file.
        EXPECT_EQ(store.GetInt("Music", 7), 7) << "the default";
        EXPECT_FALSE(store.HasKey("Name"));
        const LogEntry warning = OnlyLogged(LogLevel::Warning);
        const std::string where =
            "line " + std::to_string(c.line) + ", column " + std::to_string(c.column) + ": ";
        EXPECT_NE(warning.message.find(file().string()), std::string::npos) << warning.message;
        EXPECT_NE(warning.message.find(where), std::string::npos) << warning.message;
        EXPECT_NE(warning.message.find(c.message), std::string::npos) << warning.message;
        EXPECT_EQ(Read(dir_ / "settings.json.corrupt-1"), c.text);
        EXPECT_EQ(FolderNames(), (std::set<std::string>{"keep.txt", "settings.json.corrupt-1"}));
        EXPECT_EQ(Read(dir_ / "keep.txt"), "another file");
    }
}

TEST_F(SettingsStoreTest, EarlierSetAsideFilesAreNeverOverwritten) {
    Write(file(), "first bad");
    // The temporary is enough, since the constructor moves the bad file aside. The braces matter:
    // with parentheses this would declare a variable named dir_.
    SettingsStore{dir_};
    Write(file(), "second bad");
    SettingsStore{dir_};
    EXPECT_EQ(Read(dir_ / "settings.json.corrupt-1"), "first bad");
    EXPECT_EQ(Read(dir_ / "settings.json.corrupt-2"), "second bad");
}

TEST_F(SettingsStoreTest, UnreadableFileIsSetAsideToo) {
    Write(file(), "{\"RateInterval\": 3}");
    chmod(file().c_str(), 0);
    // Root can open the file in spite of its mode, so the test first tries it and skips if it can
    // be read.
    if (std::ifstream(file())) GTEST_SKIP() << "permissions do not stop this user (running as root?)";
    SettingsStore store(dir_);
    EXPECT_FALSE(store.HasKey("RateInterval"));
    EXPECT_TRUE(std::filesystem::exists(dir_ / "settings.json.corrupt-1"));
    EXPECT_NE(OnlyLogged(LogLevel::Warning).message.find("cannot be read"), std::string::npos);
}

// How a save is made to fail; Break returns false when it cannot fail on this machine.
struct WriteFailure {
    const char* name;
    // Plain function pointers, so the lambdas in the table must not capture anything; the folder
    // is passed in.
    bool (*Break)(const std::filesystem::path& dir);
    void (*Repair)(const std::filesystem::path& dir);
};

// Lets gtest print the name of the failure and not the bytes of its pointers.
void PrintTo(const WriteFailure& f, std::ostream* os) {
    *os << f.name;
}

class SettingsWriteFailureTest : public SettingsFixture,
                                 public ::testing::WithParamInterface<WriteFailure> {};

// The first save works and gives the text to compare with. The second fails, and then memory holds
// 2 while the file still holds 1. After the repair, Save must write the pending 2 without another
// Set call.
TEST_P(SettingsWriteFailureTest, OldFileStaysIntactAndValuesStayInMemory) {
    SettingsStore store(dir_);
    store.SetInt("RateInterval", 1);
    const std::string before = Read(file());
    if (!GetParam().Break(dir_)) GTEST_SKIP() << GetParam().name << " cannot fail here (running as root?)";

    store.SetInt("RateInterval", 2);
    EXPECT_EQ(store.GetInt("RateInterval"), 2);
    EXPECT_EQ(Read(file()), before);
    LogEntry error = OnlyLogged(LogLevel::Error);
    EXPECT_NE(error.message.find(file().string()), std::string::npos) << error.message;

    GetParam().Repair(dir_);
    store.Save();  // retries the write that failed
    EXPECT_EQ(SettingsStore(dir_).GetInt("RateInterval"), 2);
    EXPECT_EQ(FolderNames(), std::set<std::string>{"settings.json"});
}

INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsWriteFailureTest,
    ::testing::Values(WriteFailure{"ReadOnlyFolder",
                                   [](const std::filesystem::path& dir) {
                                       // Reading and entering stay allowed, but no file can be
                                       // created in the folder.
                                       chmod(dir.c_str(), 0500);
                                       // Root writes anyway: only a failing probe proves the folder refuses
                                       // files.
                                       auto probe = dir / "probe";
                                       if (FILE* f = std::fopen(probe.c_str(), "w")) {
                                           std::fclose(f);
                                           std::filesystem::remove(probe);
                                           return false;
                                       }
                                       return true;
                                   },
                                   [](const std::filesystem::path& dir) { chmod(dir.c_str(), 0700); }},
                      // A folder where the temporary file goes fails even for root.
                      WriteFailure{"TemporaryPathTaken",
                                   [](const std::filesystem::path& dir) {
                                       // The entry inside makes the folder non-empty, so a plain
                                       // remove cannot clear the way for the temporary file.
                                       std::filesystem::create_directories(dir / "settings.json.tmp" /
                                                                           "occupied");
                                       return true;
                                   },
                                   [](const std::filesystem::path& dir) {
                                       std::filesystem::remove_all(dir / "settings.json.tmp");
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, MemoryOnlyStoreKeepsValuesAndWritesNothing) {
    // An empty path asks for a store without a file. The braces keep the line from being taken as
    // a function declaration.
    SettingsStore store{std::filesystem::path()};
    store.SetInt("a", 4);
    store.SetString("b", "x");
    EXPECT_EQ(store.GetInt("a"), 4);
    EXPECT_EQ(store.GetString("b"), "x");
    EXPECT_TRUE(store.filePath().empty());
    EXPECT_TRUE(logged_.empty());
}

TEST_F(SettingsStoreTest, UnusableDataFolderIsAnErrorAndTheStoreLivesInMemory) {
    // A plain file stands where a parent folder is needed, so the folder cannot be created, not
    // even by root.
    Write(dir_ / "plain-file", "not a folder");
    SettingsStore store(dir_ / "plain-file" / "data");
    store.SetInt("RateInterval", 2);
    EXPECT_EQ(store.GetInt("RateInterval"), 2);
    // The empty path is how a caller can tell that nothing will be saved.
    EXPECT_TRUE(store.filePath().empty());
    LogEntry error = OnlyLogged(LogLevel::Error);
    EXPECT_NE(error.message.find((dir_ / "plain-file" / "data").string()), std::string::npos)
        << error.message;
    // The file in the way must not be replaced to make room.
    EXPECT_EQ(Read(dir_ / "plain-file"), "not a folder");
}
