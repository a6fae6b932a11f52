#pragma once
// What the window's handlers compute, as plain text functions. Free of GTK (and of formula.h,
// whose TRUE/FALSE clash with GLib's macros) so the GTK translation units can include it.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pltl {

inline constexpr const char* kParsingErrorMessage = "PARSING ERROR";
inline constexpr const char* kParsingErrorOnFileMessage = "PARSING ERROR ON FILE";
inline constexpr const char* kNoFileSelectedLine = "No File Selected\n";

// The Set line for the first parse of an entry's text, or none when the text has no parse.
// Parsed on an engine thread, so a deep formula needs no more stack than the shell gives.
std::optional<std::string> entryLine(std::string_view typed);

// The line written to standard error when the toolkit cannot start, newline included.
std::string cannotInitializeLine(const char* argv0);

// Whether bytes can go into a GTK text buffer as they are: valid UTF-8 without a NUL byte.
bool isBufferText(std::string_view bytes);

// Whether a file's bytes may be loaded into the Set: text a buffer takes, and every line that
// splitLines gives has a parse. Parsed on an engine thread, like entryLine.
bool isLoadableSetFile(std::string_view contents);

enum class SetTest { satisfiability, branchCounter };

struct SetTestOutcome {
  std::string results;                        // for the Results view; empty when refused
  std::optional<std::size_t> unparsableLine;  // the Set's first line without a parse, from 1
};

// Runs a test button's work on the Set text within the window's bounds; the caller runs it on an
// engine thread. Safe on any thread: progress is called on the calling thread, and cancel may be
// set from another one.
SetTestOutcome runSetTest(SetTest test, std::string_view setText,
                          const std::atomic<bool>* cancel = nullptr,
                          std::function<void(std::uint64_t nodes)> progress = {});

// The message label's text once a run has read the Set: a line without a parse is named, and a
// readable Set clears such a message from an earlier run but no other message.
std::string messageAfterSetTest(std::string_view currentMessage, const SetTestOutcome& outcome);

}  // namespace pltl
