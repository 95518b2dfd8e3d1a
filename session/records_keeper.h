// The records as the session keeps them: the table the panel measures against, its file, and the
// errors of the two records steps, which are shown without cutting a new game or a turn short.
#pragma once

#include <exception>
#include <filesystem>
#include <functional>

#include "files/file_locations.h"
#include "records/records_table.h"
#include "session/front_end.h"

namespace session {

// "score.dat" in the working folder, or in the data folder of an installed game that could not
// enter it: never in the folder the game was started from.
std::filesystem::path RecordsFile(const files::FileLocations& files);

class RecordsKeeper {
 public:
  RecordsKeeper(const files::FileLocations& files, FrontEnd& frontEnd)
      : file_(RecordsFile(files)), frontEnd_(frontEnd) {}

  // At a new game: whether a records file was read (see records::PrepareRecords). A file that
  // cannot be written leaves its error for the caller to show once, when the new game's frames
  // have been seen; the game plays on the default table.
  bool Prepare(std::exception_ptr& error);
  // At the end of a game: the name asked and the table saved and shown when the score has a
  // place, `beforeAsking` called just before the name dialog opens. An error is shown once.
  // Whether the name was asked.
  bool Enter(int score, const std::function<void()>& beforeAsking = {});

  // Record 0, the king: the panel shows his score and name from the new game that read the file,
  // and measures the pillars against it at every removal.
  const records::TScoreRecord& King() const { return table_[0]; }

 private:
  std::filesystem::path file_;
  FrontEnd& frontEnd_;
  records::TRecordsTable table_{};
};

}  // namespace session
