// The page's side of the game, run before the game's own code: the options from the address,
// the save folder on IndexedDB (loaded before the game starts), the lock that keeps a second
// tab from saving over the first, and the game's log lines on the browser's console.
(function () {
  // ?seed=3&autopilot=1&scene=UIGallery&play-stage=25 -> --seed 3 --autopilot ...
  const OPTIONS = ["seed", "scene", "play-stage", "mode", "clock", "frames", "part-level", "part-rank",
                   "game-server", "ip-lookup", "flag-server"];
  const FLAGS = ["autopilot", "play-endless", "verbose"];
  const args = [];
  const query = new URLSearchParams(typeof location !== "undefined" ? location.search : "");
  query.forEach(function (value, key) {
    if (OPTIONS.includes(key)) {
      args.push("--" + key, value);
    } else if (FLAGS.includes(key)) {
      if (value === "" || value === "1" || value === "true") args.push("--" + key);
      else if (value !== "0" && value !== "false") args.push("--" + key + "=" + value); // refused, with its reason
    } else {
      console.info("skyvane: the address's '" + key + "' is not an option of the game; left alone");
    }
  });
  Module.arguments = args;

  // The game's stderr: its log lines and option errors.
  Module.skyvaneLog = [];
  Module.printErr = function (line) {
    Module.skyvaneLog.push(line);
    if (Module.skyvaneLog.length > 200) Module.skyvaneLog.shift();
    if (/^\[error\]/.test(line) || /^skyvane: /.test(line)) console.error(line);
    else if (/^\[warning\]/.test(line)) console.warn(line);
    else console.log(line);
  };
  Module.print = function (line) { console.log(line); };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir("/save");
    FS.mount(IDBFS, {}, "/save");
    addRunDependency("skyvane-save");
    // One tab holds the lock for as long as it is open; another tab runs without saving.
    const locked = new Promise(function (resolve) {
      if (!navigator.locks) return resolve();
      navigator.locks.request("skyvane-save", { ifAvailable: true }, function (lock) {
        if (!lock) { Module.skyvaneSaveInUse = true; resolve(); return; }
        resolve();
        return new Promise(function () {}); // held until the tab goes
      });
    });
    locked.then(function () {
      FS.syncfs(true, function (error) {
        if (error) {
          // Saving now would replace a stored save nobody could read: this page saves nothing.
          Module.skyvaneSaveInUse = true;
          console.error("skyvane: the stored save could not be read (" + error + "); this page saves nothing");
        }
        removeRunDependency("skyvane-save");
      });
    });
  });
})();
