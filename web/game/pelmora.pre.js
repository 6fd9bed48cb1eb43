// The game page's side of the C++ build (linked with --pre-js): the store's folder on IndexedDB,
// read back before main runs and written when the page is hidden or closed, and the test hooks.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("pelmora-store");
  FS.syncfs(true, function (err) {
    if (err) console.warn("store: cannot read the browser's storage, starting afresh: " + err);
    removeRunDependency("pelmora-store");
  });
});

// The same JSON texts as --dump-scene and --prefs-dump; the number of frames run.
Module.pelmoraDumpScene = function () { return Module.ccall("pelmora_dump_scene", "string", [], []); };
Module.pelmoraPrefsDump = function () { return Module.ccall("pelmora_prefs_dump", "string", [], []); };
// A UI object's rectangle {x, y, w, h} in the page's CSS pixels, or null when it is not on the screen.
Module.pelmoraLocate = function (path) {
  var r = JSON.parse(Module.ccall("pelmora_locate", "string", ["string"], [path]));
  if (!r || !Module.canvas) return r;
  var box = Module.canvas.getBoundingClientRect();
  var sx = box.width / r.windowW, sy = box.height / r.windowH;
  return {x: box.left + r.x * sx, y: box.top + r.y * sy, w: r.w * sx, h: r.h * sy};
};
Module.pelmoraFrames = function () { return Module.ccall("pelmora_frames", "number", [], []); };

(function () {
  var flush = function () {
    if (Module.calledRun) Module.ccall("pelmora_store_flush", null, [], []);
  };
  document.addEventListener("visibilitychange", function () { if (document.visibilityState === "hidden") flush(); });
  window.addEventListener("pagehide", flush);
})();
