// The records step of a new game and the entry of a record at the end of a game.
#include "records/record_entry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "files/file_error.h"
#include "files/file_lock.h"
#include "tests/support/file_contents.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/scratch_folder.h"

namespace records {
namespace {

using test_support::ReadBytes;
using test_support::ScratchFolder;

// Stands in for the two dialogs: answers with a scripted name and logs what was shown; the view
// reads the file as the real one does, so the log shows what it would have shown.
class ScriptedUi : public RecordUi {
 public:
  // The path given here must be the one passed to the records functions, because the view loads
  // its rows from this path and not from the table of the running game.
  ScriptedUi(std::string name, std::filesystem::path file) : name_(std::move(name)), file_(std::move(file)) {}

  // The call is logged before the answer is given, so a test can still see that the dialog opened
  // when the save after it fails.
  std::string AskName() override {
    log.push_back("name");
    return name_;
  }
  void ShowRecordsView(std::optional<int> newRecordRow) override {
    log.push_back("view");
    shownRow = newRecordRow;
    // The table is emptied first because a load replaces only as many bytes as the file holds;
    // without this, rows from an earlier view could pass for rows of the file.
    seen = TRecordsTable{};
    LoadRecords(seen, file_);
  }

  std::vector<std::string> log;
  TRecordsTable seen{};
  // Empty both when the view never opened and when it opened without a new row; the log tells the
  // two apart.
  std::optional<int> shownRow;

 private:
  std::string name_;
  std::filesystem::path file_;
};

// Runs `meanwhile` while the name dialog would be open, as another game might.
class CallbackUi : public RecordUi {
 public:
  CallbackUi(std::string name, std::function<void()> meanwhile)
      : name_(std::move(name)), meanwhile_(std::move(meanwhile)) {}
  std::string AskName() override {
    log.push_back("name");
    // Runs after the name was asked for and before the caller gets it, on the caller's own thread.
    // Whatever it changes on disk is therefore done by the time EnterRecord goes on to save.
    meanwhile_();
    return name_;
  }
  void ShowRecordsView(std::optional<int> /*newRecordRow*/) override { log.push_back("view"); }
  std::vector<std::string> log;

 private:
  std::string name_;
  std::function<void()> meanwhile_;
};

TRecordsTable Defaults() {
  // Zeroed before it is filled, so the bytes behind each name are the same on every call and whole
  // tables can be compared with ==.
  TRecordsTable table{};
  MakeDefaultRecords(table);
  return table;
}

// Ten different names with strictly falling scores, so a test can tell from the order which row
// moved or dropped out. The last score is 50 and not 0, which leaves room to try scores below, at
// and above the lowest record.
TRecordsTable Ladder() {
  TRecordsTable table{};
  const char* names[] = {"Ann", "Bob", "Cid", "Dan", "Eve", "Fay", "Gus", "Hal", "Ivy", "Jon"};
  const int scores[] = {900, 800, 700, 600, 500, 400, 300, 200, 100, 50};
  for (std::size_t i = 0; i < table.size(); ++i) {
    SetName(table[i], names[i]);
    table[i].score = scores[i];
  }
  return table;
}

// The names stay in the bytes of the file's code page, which is why the expected king's name is
// spelled in escapes and not as UTF-8 text.
std::vector<std::string> Names(const TRecordsTable& table) {
  std::vector<std::string> names;
  for (const TScoreRecord& record : table) names.emplace_back(NameBytes(record));
  return names;
}

// Names and scores as a reader sees them; the bytes after a name's zero byte mean nothing.
std::vector<std::pair<std::string, int>> Visible(const TRecordsTable& table) {
  std::vector<std::pair<std::string, int>> rows;
  for (const TScoreRecord& record : table) rows.emplace_back(NameBytes(record), record.score);
  return rows;
}

TEST(PrepareRecords, AFirstRunWritesTheDefaultFileAndALaterOneReadsIt) {
  ScratchFolder folder;
  const auto file = folder / "score.dat";
  TRecordsTable table{};
  // False means that the table did not come from a file, even though the call has just written
  // one.
  EXPECT_FALSE(PrepareRecords(table, file));
  EXPECT_EQ(table, Defaults());
  const RecordsFileBytes expected = ToFileBytes(Defaults());
  // Comparing the raw bytes also covers what lies behind each name's zero byte, which a comparison
  // of visible names would miss.
  EXPECT_EQ(ReadBytes(file), std::vector<unsigned char>(expected.begin(), expected.end()));

  // Every row of the ladder differs from the defaults the table holds now, so equality afterwards
  // shows that the second call took its rows from the file.
  SaveRecords(Ladder(), file);
  EXPECT_TRUE(PrepareRecords(table, file));
  EXPECT_EQ(table, Ladder());
}

TEST(PrepareRecords, AnExistingFileThatCannotBeReadIsLeftAloneAndTheDefaultsAreUsed) {
  ScratchFolder folder;
  // A folder cannot be read as a file, and the folder inside it gives the test something that
  // would be gone if the name had been cleared for a new file.
  std::filesystem::create_directories(folder / "score.dat" / "inside");
  // Starting from the ladder makes the change to the defaults visible. Bytes of the longer old
  // names may remain behind the new ones, so only the visible part is compared below.
  TRecordsTable table = Ladder();
  EXPECT_FALSE(PrepareRecords(table, folder / "score.dat"));
  EXPECT_EQ(Visible(table), Visible(Defaults()));
  EXPECT_TRUE(std::filesystem::exists(folder / "score.dat" / "inside"));
}

TEST(EnterRecord, PlacesTheScoreAsksTheNameSavesThenShowsTheView) {
  struct Case {
    const char* what;
    TRecordsTable file;
    int score;
    std::vector<std::string> log;
    std::vector<std::string> names;  // of the file afterwards
    std::vector<int> scores;
    int row;  // where the view opens: the new record's
  };
  // A score goes to the first row whose score is strictly lower. Against the defaults 100, 0, 0
  // and so on, 10 is not above 100 but beats the 0 in row 1. A score of 500 in the ladder passes
  // over the equal 500 in row 4 and stops at the 400 in row 5. The rows from there on move down by
  // one and the last is lost.
  const Case cases[] = {
      {"10 against the defaults goes to place 1",
       Defaults(),
       10,
       {"name", "view"},
       {"\xCA\xEE\xF0\xEE\xEB\xFC", "Zed", "-", "-", "-", "-", "-", "-", "-", "-"},
       {100, 10, 0, 0, 0, 0, 0, 0, 0, 0},
       1},
      {"above the king takes place 0 and the old record 9 drops",
       Ladder(),
       901,
       {"name", "view"},
       {"Zed", "Ann", "Bob", "Cid", "Dan", "Eve", "Fay", "Gus", "Hal", "Ivy"},
       {901, 900, 800, 700, 600, 500, 400, 300, 200, 100},
       0},
      {"equal to record 4 goes after it",
       Ladder(),
       500,
       {"name", "view"},
       {"Ann", "Bob", "Cid", "Dan", "Eve", "Zed", "Fay", "Gus", "Hal", "Ivy"},
       {900, 800, 700, 600, 500, 500, 400, 300, 200, 100},
       5},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    const auto file = folder / "score.dat";
    SaveRecords(c.file, file);
    ScriptedUi ui("Zed", file);
    TRecordsTable game = Ladder();  // whatever the game held is replaced by the file
    EnterRecord(game, c.score, ui, file);

    EXPECT_EQ(ui.log, c.log) << c.what;
    TRecordsTable written{};
    ASSERT_TRUE(LoadRecords(written, file));
    EXPECT_EQ(Names(written), c.names) << c.what;
    std::vector<int> scores;
    for (const TScoreRecord& record : written) scores.push_back(record.score);
    EXPECT_EQ(scores, c.scores) << c.what;
    EXPECT_EQ(game, written) << c.what << ": the game's table is the one written";
    EXPECT_EQ(ui.seen, written) << c.what << ": the view read the file just written";
    // An empty row never equals a number, so this also fails when the view was opened without
    // being told where the new record is.
    EXPECT_EQ(ui.shownRow, c.row) << c.what;
  }
}

TEST(EnterRecord, AScoreWithoutAPlaceShowsNothingAndLeavesTheFileAsItWas) {
  struct Case {
    const char* what;
    TRecordsTable file;
    int score;
  };
  // A place needs a strictly lower score somewhere in the table. The lowest default is 0, so 0
  // finds none; the ladder ends at 50, so 50 ties with the last row and 49 lies below it, and
  // neither enters.
  const Case cases[] = {
      {"0 against the defaults", Defaults(), 0},
      {"equal to record 9", Ladder(), 50},
      {"below record 9", Ladder(), 49},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    const auto file = folder / "score.dat";
    SaveRecords(c.file, file);
    const auto before = ReadBytes(file);
    // The time of change reveals a save that wrote the same bytes again, which comparing the
    // contents alone would not.
    const auto stamp = std::filesystem::last_write_time(file);
    ScriptedUi ui("Zed", file);
    TRecordsTable game{};
    EnterRecord(game, c.score, ui, file);
    EXPECT_TRUE(ui.log.empty()) << c.what;
    EXPECT_EQ(ReadBytes(file), before) << c.what;
    EXPECT_EQ(std::filesystem::last_write_time(file), stamp) << c.what;
  }
}

TEST(EnterRecord, AMissingFileReadsAsTheDefaultTable) {
  ScratchFolder folder;
  const auto file = folder / "score.dat";
  ScriptedUi ui("", file);  // the dialog closed by its close box before any name was confirmed
  // The ladder's lowest score is 50, so 20 would find no place in the table the game holds. It
  // enters at row 1 only because the missing file counts as the defaults, where row 0 has 100 and
  // row 1 has 0.
  TRecordsTable game = Ladder();
  EnterRecord(game, 20, ui, file);
  TRecordsTable written{};
  ASSERT_TRUE(LoadRecords(written, file));
  EXPECT_EQ(Names(written),
            (std::vector<std::string>{"\xCA\xEE\xF0\xEE\xEB\xFC", "", "-", "-", "-", "-", "-", "-", "-", "-"}));
  // The row is a real record although its name is empty: the name stays empty and is not turned
  // into the "-" of the default rows.
  EXPECT_EQ(written[1].score, 20);
}

TEST(EnterRecord, AFailedSaveThrowsBeforeTheViewAndKeepsTheOldFile) {
  ScratchFolder folder;
  const auto file = folder / "score.dat";
  SaveRecords(Ladder(), file);
  const auto before = ReadBytes(file);
  // A folder the player may not write to refuses the save, even when the tests run as root.
  std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  // Only the write permissions are taken away, here and in the call above. The folder can still be
  // searched, so the old records are read and the score finds its place before the save is
  // refused.
  std::filesystem::permissions(folder.Path(),
                               std::filesystem::perms::group_write | std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove);

  ScriptedUi ui("Zed", file);
  TRecordsTable game{};
  {
    // The braces limit the change of user to this one call; the checks below and the removal of
    // the scratch folder happen after it has ended.
    test_support::OrdinaryUser player;
    ASSERT_TRUE(player.ok());
    EXPECT_THROW(EnterRecord(game, 1000, ui, file), std::runtime_error);
  }
  // The name was asked for but no view followed, which fixes the order: dialog, save, view. A view
  // opened before the save would show a table without the new record.
  EXPECT_EQ(ui.log, std::vector<std::string>{"name"});
  EXPECT_EQ(ReadBytes(file), before);
}

// Whatever stands as "score.dat" and cannot be read is the player's and stays as it is: one error
// naming the file and the reason, before any dialog.
TEST(EnterRecord, AnExistingFileThatCannotBeReadIsNeverReplaced) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    std::function<void(const ScratchFolder&)> prepare;
    // Set where the refusal depends on permission bits, since root may read a file whatever its
    // mode says.
    bool asPlayer;
    std::string reason;
  };
  const Case cases[] = {
      {"a folder", [](const ScratchFolder& f) { fs::create_directories(f / "score.dat" / "inside"); }, false,
       std::strerror(EISDIR)},
      {"a pipe", [](const ScratchFolder& f) { ASSERT_EQ(::mkfifo((f / "score.dat").c_str(), 0666), 0); }, false,
       files::ReasonText(files::kNotRegularFile)},
      {"a loop of links",
       [](const ScratchFolder& f) {
         // Each of the two links points to the other, so following either one never reaches a file
         // and opening it ends with ELOOP. The targets are relative and stay within the scratch
         // folder.
         fs::create_symlink("loop", f / "score.dat");
         fs::create_symlink("score.dat", f / "loop");
       },
       false, std::strerror(ELOOP)},
      {"a file the player may not read",
       [](const ScratchFolder& f) {
         SaveRecords(Ladder(), f / "score.dat");
         // The file is saved first and then left with the owner's write permission alone, so it
         // exists and holds valid records but cannot be opened for reading by an ordinary user.
         fs::permissions(f / "score.dat", fs::perms::owner_write);
       },
       true, std::strerror(EACCES)},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    const auto file = folder / "score.dat";
    c.prepare(folder);
    // The type is taken without following links, so that a link replaced by a regular file would
    // show up as a different type afterwards.
    const auto kind = fs::symlink_status(file).type();
    std::error_code noMatter;  // a loop of links cannot be looked through
    const bool regular = fs::is_regular_file(file, noMatter);
    const auto bytes = regular ? ReadBytes(file) : std::vector<unsigned char>{};
    ScriptedUi ui("Zed", file);
    TRecordsTable game{};
    std::string text;
    {
      // The user is changed only for the case that asks for it, and changed back at the closing
      // brace, before the file is examined again.
      std::optional<test_support::OrdinaryUser> player;
      if (c.asPlayer) {
        player.emplace();
        ASSERT_TRUE(player->ok());
      }
      try {
        // A score of 1000 would beat every record of the ladder, so nothing but the unreadable
        // file can stop it. If nothing is thrown, the text stays empty and the searches below
        // fail.
        EnterRecord(game, 1000, ui, file);
      } catch (const std::runtime_error& error) {
        text = error.what();
      }
    }
    EXPECT_NE(text.find(file.string()), std::string::npos) << c.what << ": " << text;
    EXPECT_NE(text.find(c.reason), std::string::npos) << c.what << ": " << text;
    // In contrast to a failed save, which comes after the name dialog, an unreadable file is
    // reported before the player is asked for anything.
    EXPECT_TRUE(ui.log.empty()) << c.what;
    EXPECT_EQ(fs::symlink_status(file).type(), kind) << c.what;
    EXPECT_EQ(fs::is_regular_file(file, noMatter), regular) << c.what;
    // Contents are compared for a regular file only; opening a pipe to read it would wait for a
    // writer that never comes.
    if (regular) {
      EXPECT_EQ(ReadBytes(file), bytes) << c.what;
    }
    if (fs::is_directory(file, noMatter)) {
      EXPECT_TRUE(fs::exists(file / "inside")) << c.what;
    }
  }
}

// The game played on the default table because "score.dat" could not be read: the player hears of
// the file only when the score would have entered that table.
TEST(EnterRecord, AnUnreadableFileIsMentionedOnlyForAScoreThatWouldEnter) {
  namespace fs = std::filesystem;
  // Three things that are there but are no readable records file. The last one is a link to a
  // device, which can be opened without an error and so has to be told apart by its kind.
  const std::function<void(const fs::path&)> kinds[] = {
      [](const fs::path& p) { fs::create_directories(p / "inside"); },
      [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0666), 0); },
      [](const fs::path& p) { fs::create_symlink("/dev/null", p); },
  };
  for (const auto& make : kinds) {
    // Against the default table 0 finds no lower score, while 10 would take row 1. The first must
    // therefore pass in silence and the second must give the error.
    for (const int score : {0, 10}) {
      ScratchFolder folder;
      const auto file = folder / "score.dat";
      make(file);
      ScriptedUi ui("Zed", file);
      TRecordsTable game = Defaults();
      std::string text;
      try {
        EnterRecord(game, score, ui, file);
      } catch (const std::runtime_error& error) {
        text = error.what();
      }
      if (score == 0) {
        EXPECT_EQ(text, "") << file;
      } else {
        EXPECT_NE(text.find(file.string()), std::string::npos) << text;
      }
      EXPECT_TRUE(ui.log.empty()) << score;
      // The table of the running game stays as it was in both cases: the refused score is not
      // entered in memory either.
      EXPECT_EQ(game, Defaults()) << score;
    }
  }
}

// Two games in one folder reach the name dialog with the same table; while the first one's dialog
// is open, the second enters its record. Both records are kept.
TEST(EnterRecord, TwoGamesInOneFolderKeepBothRecords) {
  ScratchFolder folder;
  const auto file = folder / "score.dat";
  SaveRecords(Ladder(), file);

  ScriptedUi second("Two", file);
  TRecordsTable secondGame{};
  // The inner call needs the lock as well, so the outer one must not hold it while its dialog is
  // open. The inner 650 enters above Dan's 600 at row 3 and Jon drops out. The outer 750 must then
  // be placed in the table read anew: it takes row 2, moves "Two" to row 4 and pushes out Ivy.
  CallbackUi first("One", [&] { EnterRecord(secondGame, 650, second, file); });
  TRecordsTable firstGame{};
  EnterRecord(firstGame, 750, first, file);

  TRecordsTable written{};
  ASSERT_TRUE(LoadRecords(written, file));
  EXPECT_EQ(Visible(written), (std::vector<std::pair<std::string, int>>{{"Ann", 900},
                                                                        {"Bob", 800},
                                                                        {"One", 750},
                                                                        {"Cid", 700},
                                                                        {"Two", 650},
                                                                        {"Dan", 600},
                                                                        {"Eve", 500},
                                                                        {"Fay", 400},
                                                                        {"Gus", 300},
                                                                        {"Hal", 200}}));
  // The first game also ends up holding the record of the second, because its table is the one it
  // read again and wrote.
  EXPECT_EQ(firstGame, written);
}

// While the dialog was open another game raised every record above this game's score.
TEST(EnterRecord, AScoreThatLostItsPlaceMeanwhileIsNotWritten) {
  ScratchFolder folder;
  const auto file = folder / "score.dat";
  SaveRecords(Ladder(), file);  // record 9 has 50: a score of 100 enters
  TRecordsTable higher = Ladder();
  for (TScoreRecord& record : higher) record.score += 100;  // now record 9 has 150
  CallbackUi late("Late", [&] { SaveRecords(higher, file); });
  TRecordsTable game{};
  // At first 100 ties with Ivy in row 8 and beats Jon's 50 in row 9. When the dialog closes the
  // lowest score is 150, so the place has to be looked for again; using the one found earlier
  // would overwrite a better record.
  EnterRecord(game, 100, late, file);
  TRecordsTable written{};
  ASSERT_TRUE(LoadRecords(written, file));
  EXPECT_EQ(written, higher);
  // The view still opens although nothing was written, so the player gets to see the table that
  // the score no longer fits into.
  EXPECT_EQ(late.log, (std::vector<std::string>{"name", "view"}));
}

TEST(EnterRecord, ALockHeldByAnotherGameIsAnErrorAfterASecondNotAHang) {
  ScratchFolder folder;
  const auto file = folder / "score.dat";
  SaveRecords(Ladder(), file);
  const auto before = ReadBytes(file);
  ScriptedUi ui("Zed", file);
  TRecordsTable game{};
  std::string text;
  // A waiting time of zero takes the free lock at once, and the object keeps it until the test
  // ends. The lock has to shut out a second holder in the same process for this to work.
  const files::FileLock other(file, std::chrono::milliseconds(0));
  const auto started = std::chrono::steady_clock::now();
  try {
    EnterRecord(game, 1000, ui, file);
  } catch (const std::runtime_error& error) {
    text = error.what();
  }
  const auto waited = std::chrono::steady_clock::now() - started;
  // The lower bound shows that a busy lock is waited for and not given up at once. The upper bound
  // leaves a second and a half for a slow machine. The steady clock keeps changes of the system
  // time out of the measurement.
  EXPECT_GE(waited, std::chrono::milliseconds(1000));
  EXPECT_LT(waited, std::chrono::milliseconds(2500));
  EXPECT_NE(text.find(file.string()), std::string::npos) << text;
  EXPECT_NE(text.find(files::ReasonText(files::kLockBusy)), std::string::npos) << text;
  // The lock is asked for only after the name was given, so the dialog has been seen by the time
  // the error comes; the view has not.
  EXPECT_EQ(ui.log, std::vector<std::string>{"name"});
  EXPECT_EQ(ReadBytes(file), before);
}

// Something that cannot serve as the lock file stands under its name: the box names that, not
// "score.dat", which may not even exist yet.
TEST(RecordEntry, ALockFileThatCannotBeOpenedIsTheOneNamed) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> plant;
    std::string reason;
  };
  const Case cases[] = {
      {"a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }, std::strerror(EISDIR)},
      {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0666), 0); },
       files::ReasonText(files::kNotRegularFile)},
      {"a link to a file", [](const fs::path& p) { fs::create_symlink(p.parent_path() / "victim", p); },
       files::ReasonText(files::kNotRegularFile)},
      {"a link to nothing", [](const fs::path& p) { fs::create_symlink(p.parent_path() / "made", p); },
       files::ReasonText(files::kNotRegularFile)},
  };
  for (const Case& c : cases) {
    // The lock is reached in two ways: a new game without a records file takes it to write the
    // defaults, and a game that ends with a record takes it to save. Both must report the lock
    // file in the same manner.
    for (const bool recordsFileThere : {false, true}) {
      const std::string what = std::string(c.what) + (recordsFileThere ? ", at a record" : ", at a new game");
      ScratchFolder folder;
      const auto file = folder / "score.dat";
      const auto lockFile = folder / "score.dat.sharoryad-lock";
      // This is the target of one of the planted links. Its four bytes must survive, which shows
      // that the lock file is neither opened nor emptied through a link.
      test_support::WriteBytes(folder / "victim", {'k', 'e', 'e', 'p'});
      if (recordsFileThere) SaveRecords(Ladder(), file);
      c.plant(lockFile);
      ScriptedUi ui("Zed", file);
      TRecordsTable game = Ladder();
      std::string text;
      try {
        if (recordsFileThere) {
          EnterRecord(game, 1000, ui, file);
        } else {
          PrepareRecords(game, file);
        }
      } catch (const std::runtime_error& error) {
        text = error.what();
      }
      EXPECT_NE(text.find('"' + lockFile.string() + '"'), std::string::npos) << what << ": " << text;
      // The closing quote matters: the lock file's path begins with the whole path of "score.dat",
      // so a search without the quotes would find the records file inside the lock file's name.
      EXPECT_EQ(text.find('"' + file.string() + '"'), std::string::npos) << what << ": " << text;
      EXPECT_NE(text.find(c.reason), std::string::npos) << what << ": " << text;
      EXPECT_EQ(ReadBytes(folder / "victim"), (std::vector<unsigned char>{'k', 'e', 'e', 'p'})) << what;
      // Opening a link to nothing with permission to create would make its target, so the absence
      // of "made" shows that the link was not followed.
      EXPECT_FALSE(fs::exists(folder / "made")) << what;
    }
  }
}

TEST(PrepareRecords, ThePlayedTableIsTheDefaultOneEvenWhenTheFileCannotBeMade) {
  ScratchFolder folder;
  const auto file = folder / "score.dat";
  const files::FileLock other(file, std::chrono::milliseconds(0));
  TRecordsTable table = Ladder();
  EXPECT_THROW(PrepareRecords(table, file), std::runtime_error);
  // The defaults are in the table even though the call threw, so a caller that reports the error
  // can go on playing with them.
  EXPECT_EQ(Visible(table), Visible(Defaults()));
  EXPECT_FALSE(std::filesystem::exists(file));
}

// Two games start at once without a records file: the one that waited for the lock reads the
// table the other one wrote instead of replacing it.
TEST(PrepareRecords, AFileMadeByAnotherGameMeanwhileIsReadNotReplaced) {
  ScratchFolder folder;
  const auto file = folder / "score.dat";
  std::optional<files::FileLock> other;
  // Taken before the thread starts, so the call below is certain to meet a busy lock if it gets
  // there within the next 200 milliseconds.
  other.emplace(file, std::chrono::milliseconds(0));
  std::thread otherGame([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // The table is saved before the lock is released. In the other order the waiting game could
    // take the lock, still find no file and write the defaults. The 200 milliseconds before it are
    // well within the time a game waits for the lock.
    SaveRecords(Ladder(), file);
    other.reset();
  });
  TRecordsTable table{};
  const bool read = PrepareRecords(table, file);
  // The thread uses the lock and the path of this function, so it must have ended before they go
  // out of scope.
  otherGame.join();
  EXPECT_TRUE(read);
  EXPECT_EQ(table, Ladder());
  TRecordsTable written{};
  ASSERT_TRUE(LoadRecords(written, file));
  EXPECT_EQ(written, Ladder());
}

// Anyone who may write to the folder could plant these where the temporary file was once made.
TEST(PrepareRecords, NothingPlantedBesideTheFileIsFollowed) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    std::function<void(const ScratchFolder&)> plant;
  };
  const Case cases[] = {
      {"a link to another file", [](const ScratchFolder& f) { fs::create_symlink(f / "victim", f / "score.dat.tmp"); }},
      {"a link where a file would be made",
       [](const ScratchFolder& f) { fs::create_symlink(f / "made", f / "score.dat.tmp"); }},
      {"a folder", [](const ScratchFolder& f) { fs::create_directories(f / "score.dat.tmp" / "inside"); }},
      {"a link as the lock file",
       [](const ScratchFolder& f) { fs::create_symlink(f / "victim", f / "score.dat.sharoryad-lock"); }},
      {"a link as an earlier version's lock file",
       [](const ScratchFolder& f) { fs::create_symlink(f / "victim", f / "score.dat.lock"); }},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    test_support::WriteBytes(folder / "victim", {'k', 'e', 'e', 'p'});
    c.plant(folder);
    TRecordsTable table{};
    try {
      EXPECT_FALSE(PrepareRecords(table, folder / "score.dat")) << c.what;
    } catch (const std::runtime_error& error) {
      // Refusing a planted lock file is as good as an error box; following it is not.
      EXPECT_STREQ(c.what, "a link as the lock file") << error.what();
    }
    // Checked after the exception as well: a refused lock file stops the writing, not the filling
    // of the table.
    EXPECT_EQ(table, Defaults()) << c.what;
    EXPECT_EQ(ReadBytes(folder / "victim"), (std::vector<unsigned char>{'k', 'e', 'e', 'p'})) << c.what;
    EXPECT_FALSE(fs::exists(folder / "made")) << c.what;
    // If a planted link were used as the temporary file and then renamed, "score.dat" itself would
    // become that link.
    EXPECT_FALSE(fs::is_symlink(folder / "score.dat")) << c.what;
  }
}

TEST(PrepareRecords, APipeNamedLikeTheFileIsLeftAloneAtOnce) {
  ScratchFolder folder;
  ASSERT_EQ(::mkfifo((folder / "score.dat").c_str(), 0666), 0);
  TRecordsTable table = Ladder();
  // Opening a pipe for reading normally blocks until somebody opens it for writing, and nobody
  // does here. The time limit shows that the check does not wait for that.
  const auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(PrepareRecords(table, folder / "score.dat"));
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
  EXPECT_EQ(Visible(table), Visible(Defaults()));
  EXPECT_EQ(std::filesystem::status(folder / "score.dat").type(), std::filesystem::file_type::fifo);
}

}  // namespace
}  // namespace records
