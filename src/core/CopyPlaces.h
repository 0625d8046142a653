// Where a copy of a file's old content may be kept when the file's own folder cannot take it:
// folders that outlive the file. A folder held in memory (tmpfs, ramfs) is lost when the
// machine stops, so it serves only a file that is itself held in memory. The user's own state
// folder ($XDG_STATE_HOME/quarvel, else ~/.local/state/quarvel, made when missing and open to
// the user alone) comes first, then the system's temporary folder; one on the file's own file
// system comes before the other, since a copy there can share the file's blocks.
#pragma once

#include "core/UniqueFd.h"

#include <string>
#include <vector>

struct CopyPlace {
    std::string path;
    // The folder, open for finding names (O_PATH); not valid when it cannot serve.
    UniqueFd folder;
    // Why it cannot serve (a system error number or one of OsErrorText's own); 0 when it can.
    int error = 0;
};

// The places for a copy of the file (open) in the order they are to be tried, each once,
// those that cannot serve included with the reason.
std::vector<CopyPlace> CopyPlacesFor(int file);

// The user's state folder for this program, made when it is missing; 0 or the error.
int StateFolder(std::string& path);
