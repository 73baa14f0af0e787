// Temporary files that must not outlive a program that is interrupted. Staged files are
// anonymous where the kernel offers that and vanish by themselves, even on SIGKILL; the few that
// carry a name for a moment (while being put in place, or on file systems without anonymous
// files) are registered here and removed when SIGINT, SIGTERM or SIGHUP ends the program.
#pragma once

namespace veltrona::platform {

// Registers the file name (at most 31 bytes) in the folder dirFd; returns a slot for
// ForgetTemporary, or -1 when all slots are taken (the file is then not removed on a signal).
// The first call installs the handlers, for each signal whose action is still the default one.
int RegisterTemporary(int dirFd, const char* name);

// The file was renamed into place or removed: it is no longer the handlers' business.
void ForgetTemporary(int slot);

} // namespace veltrona::platform
