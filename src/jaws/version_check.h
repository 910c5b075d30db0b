// The check for a newer edition of the scripts, announced by a version file on the author's site.
#pragma once

#include <string>

#include "core/core.h"
#include "package/package.h"

namespace zebo {

// The name template of the version file.
inline constexpr char kVersionFileTemplate[] = "#%AN-%AV.VZB";

struct VersionCheckState {
  bool networkStarted = false;  // started by the first check, kept for the run
};

// Fetches the version file and offers the newer edition when its date is later than the
// package's. Silent at start-up: only the question about a newer edition is shown. Returns true
// when the user chose to open the new edition, so the caller asks the event loop to end.
[[nodiscard]] bool CheckForNewVersion(Core& core, const PackageInfo& info, VersionCheckState& state,
                                      bool silent);

// True for an address the program may hand to the shell: http:// or https://, nothing else.
bool IsWebAddress(const std::string& address);

// Why an address from the package or a version file is not handed to the shell.
enum class AddressRefusal { None, NotWeb, Unsafe };

// The one rule for the addresses the program opens (version file, site buttons): http:// and
// https:// as written, "www." made http://; anything else, or a blank, a control character or a
// double quote anywhere, is refused. Returns the address to open, or empty with `why` set.
std::string WebAddressToOpen(const std::string& address, AddressRefusal* why = nullptr);

// Opens such an address with the system's handler. When it is refused or cannot be opened, the
// user is told why in a box "Erreur", and the detailed log says so. True when it was opened.
bool OpenWebAddress(Core& core, const std::string& address);

}  // namespace zebo
