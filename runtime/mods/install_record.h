#pragma once
// The record an install keeps in the mods folder while it works on it. The
// installer's own names ("<name>.new" for a file it stages, "<name>.old" for
// the file it sets aside) are names a player may give files too, so what an
// install left when the program was ended in it is told from the player's
// files by this record alone: each step is written and flushed (the record, and
// the folder when the record is new) before the step is made, and the record
// goes once the install has ended. Without a record every file in the folder is
// the player's and nothing is taken back.
//
// The record is a text file, ".cv-install" in the mods folder: a first line
// naming it, then one line per step, "<step> <name>", the name relative to the
// mods folder with "%" and control bytes written as "%XX":
//   fresh <name>   "<name>" is not in the folder yet (so that, once it is, it
//                  was put in place);
//   kept <name>    "<name>.old" lies in the folder and is not the install's (it
//                  is the player's, beside a name not there yet); both written
//                  with the name's stage line, before it;
//   stage <name>   "<name>.new" is about to be made;
//   commit <name>  a name the install puts in place, in their order; written
//                  all at once, with the line that follows them:
//   decided        the install is decided (before the first move): every name
//                  of the commit lines is put in place, first each one moved
//                  (a file already at a name set aside), then the files set
//                  aside removed;
//   aside <name>   "<name>" is about to be moved to "<name>.old";
//   done <name>    "<name>" is in place and "<name>.old" is gone.
// A last line without its line end was never flushed: its step was not made.
// The program writes nothing else: a record with another line, or a name with
// a byte it never writes that way (a NUL, "%2F", a raw control byte), is no
// record of its, and takes nothing back. A "<name>.old" of a staged name that
// no "kept" line names is the one the install set aside, whatever is left of
// the record.
//
// The folder is locked (an advisory lock on the folder itself) by an install
// from its staging to its end, and by a start while it takes back what an
// install left: a second copy of the program that finds it locked leaves the
// folder as it is and says so.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vuderu::mods {

inline constexpr std::string_view kInstallRecordName = ".cv-install";
// No record of this program's is larger (a few lines of each file of a batch):
// a record that would grow past it is not written, one that has is not read.
inline constexpr size_t kMaxInstallRecordSize = 16u << 20;

// What lies at the record's name when the program cannot keep its record there
// ("a folder", "a symbolic link", "a named pipe", ...), in the player's words;
// empty when nothing does or a record of its own does. Never waits on it.
std::string install_record_in_the_way(const std::filesystem::path& folder);

// Each appends its line to the record of `folder` (creating it) and flushes it
// (the commit writes its lines and "decided" in one write, and flushes the
// folder too, so that the staged files' names last); false when that could not
// be done (errno says why), and then the step must not be made.
// `fresh`: "<name>" is not in the folder; `kept`: "<name>.old" is, the player's.
bool note_install_stage(const std::filesystem::path& folder, const std::filesystem::path& name, bool fresh = false,
                        bool kept = false);
bool note_install_commit(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& names);
bool note_install_set_aside(const std::filesystem::path& folder, const std::filesystem::path& name);
bool note_install_done(const std::filesystem::path& folder, const std::filesystem::path& name);
// The install has ended: the record is removed, the folder flushed first (so
// that every step the record announced lasts) and after.
void end_install_record(const std::filesystem::path& folder);
// Whether `folder` holds a record (an install is under way, or one did not end).
bool install_record_exists(const std::filesystem::path& folder);

// What an install that did not end (the program was ended in it) left in
// `folder`, taken back by its record, which then goes: before the install was
// decided, every file it staged is removed; once decided (the record says so,
// or the folder does: a staged name's "<name>.old", or a fresh staged name in
// place, which only a decided install makes), it is finished, each name in place with its new file (or,
// where that cannot be, with the file it replaced): all of them or none. A
// staged name's "<name>.old" without the name is put back. Each step is told
// once, in the log; the lines are returned. With no record, or one that is not
// the program's (said once), nothing is touched. The caller holds the folder
// (hold_mods_folder).
std::vector<std::string> finish_unfinished_install(const std::filesystem::path& folder);

// The start's taking back: with a record in `folder`, the folder held while
// finish_unfinished_install runs; when another copy of the program holds it,
// nothing is touched and that is said (in the log, and returned).
std::vector<std::string> finish_unfinished_install_at_start(const std::filesystem::path& folder);

// This process's hold on a mods folder, taken for an install or a start's
// taking back. The lock is the process's: holds of one folder within one
// process share it (they never shut each other out), and it goes with the
// last of them, or when the process ends.
class ModsFolderLock;
class ModsFolderHold {
public:
    explicit ModsFolderHold(std::shared_ptr<ModsFolderLock> lock) : lock_(std::move(lock)) {}
    ~ModsFolderHold();
    ModsFolderHold(const ModsFolderHold&) = delete;
    ModsFolderHold& operator=(const ModsFolderHold&) = delete;
    // Whether this hold still keeps the folder.
    bool held() const;
    // Lets the folder go (for everyone who shares this hold), before it ends.
    void let_go();

private:
    std::shared_ptr<ModsFolderLock> lock_;
    bool active_ = true;
};
// Takes a hold on `folder`, never waiting; null, with `why` in the player's
// words, when another copy of the program holds it. A folder that cannot be
// locked (a file system without locks) is held without a lock, as before.
std::shared_ptr<ModsFolderHold> hold_mods_folder(const std::filesystem::path& folder, std::string& why);

// A name as the record writes it, and back; false for a text the record never
// holds ("%" and the control bytes are written as "%XX" in capitals, every
// other byte as it is).
std::string record_name_text(const std::filesystem::path& name);
bool record_name_from_text(std::string_view text, std::filesystem::path& name);

}  // namespace vuderu::mods
