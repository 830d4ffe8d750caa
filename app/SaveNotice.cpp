/*
 * Hands one waiting save notice from Preference to the first display available: the dialog, then
 * the toast, then only the log.
 */
#include "app/SaveNotice.h"

#include "app/GameController.h"
#include "data/Preference.h"
#include "engine/Log.h"
#include "ui/DialogManager.h"
#include "ui/DialogNoti.h"
#include "ui/Toast.h"

bool SaveNotice::ShowPending() {
    DialogManager* dialogs = GameController::DialogManager.Get();
    if (!dialogs) return false; // kept for a screen that can show it
    // Must stay below the dialog manager check: from here on the notice is taken.
    std::optional<Preference::Notice> notice = Preference::Instance().TakeNotice();
    if (!notice) return false;
    if (DialogNoti* noti = dialogs->DialogNoti()) {
        noti->Show(notice->Content, notice->Title);
    } else if (Toast* toast = dialogs->Toast()) {
        // The toast gets the content without its title.
        toast->Show(notice->Content);
    } else {
        engine::Log::Warning("save notice could not be shown: {}", notice->Content);
        return false;
    }
    engine::Log::Info("save notice shown: {}", notice->Content);
    return true;
}
