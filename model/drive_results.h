#pragma once

#include <optional>
#include <string_view>

namespace kc::model {

// How a drive's hand-off went, step by step. The journal of writes keeps the first two values of
// WriteResult and the first three of EjectResult; the others are answers of a hand-off alone.
enum class WriteResult {
    Ok,
    Failed,
    // Refused, nothing written: another program was writing the drive. Not journalled, and no failure of
    // a run: the drive is that program's, and the run goes on with the next one.
    Busy,
    // Refused, nothing written: a fleet run found a logger again that it had written already. Not
    // journalled, and no failure: the run waits for that logger to go and for the next one.
    AlreadyWritten,
    // Refused, nothing written: a roster run found a logger that its roster does not list. Not
    // journalled, and no failure: the run waits for that logger to go and for the next one.
    NotListed,
};

// The read-back of CONFIG.TXT after the write.
enum class Verification { Passed, Failed, NotChecked };

enum class EjectResult {
    Ejected,
    Failed,
    NotRequested,
    // Refused, nothing ejected: the drive at the path is not the one that was written. Not journalled.
    Refused,
};

// The words of the journal file and the bridge's answers ("ok", "passed", "ejected", …), and back; nullopt
// for a word that names none.
std::string_view wordOf(WriteResult result);
std::string_view wordOf(Verification result);
std::string_view wordOf(EjectResult result);
template <typename Result> std::optional<Result> resultOfWord(std::string_view word);
template <> std::optional<WriteResult> resultOfWord(std::string_view word);
template <> std::optional<Verification> resultOfWord(std::string_view word);
template <> std::optional<EjectResult> resultOfWord(std::string_view word);

// Whether a write journalled as `write` was written: the journal keeps only Ok and Failed.
inline bool isJournalled(WriteResult write) {
    return write == WriteResult::Ok || write == WriteResult::Failed;
}
inline bool isJournalled(EjectResult eject) {
    return eject != EjectResult::Refused;
}

} // namespace kc::model
