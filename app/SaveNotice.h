#pragma once
// Tells the player, once, what went wrong with the save (it could not be read, was damaged, is in
// use by another copy, could not be written) and where the kept copy lies: a DialogNoti when the
// dialog manager can make one, else a toast; the log has said it already. Any screen outside a
// match may call it when it opens; the scene flow calls it whenever the home scene has opened.
namespace SaveNotice {
// True when a notice was waiting and is now shown.
bool ShowPending();
} // namespace SaveNotice
