// The page around the game: it starts compiling the game's WebAssembly while the game's script
// still loads, says so when that script cannot be loaded, and keeps the page's files so that the
// game also starts with the network gone.
'use strict';

// Compiled as it arrives (the page asked for it first thing); the game's script instantiates it.
// A server that sends it under another type gets it compiled once whole. A failure is the game's
// to report, as the rejection it leaves unhandled.
var Module = (function () {
  const wasm = 'tolmaro.wasm';
  const fetchWasm = function () { return fetch(wasm, { credentials: 'same-origin' }); };
  const compiled = WebAssembly.compileStreaming(fetchWasm()).catch(function () {
    return fetchWasm().then(function (response) {
      if (!response.ok) throw new Error(wasm + ': ' + response.status + ' ' + response.statusText);
      return response.arrayBuffer();
    }).then(function (bytes) { return WebAssembly.compile(bytes); });
  });
  return {
    instantiateWasm: function (imports, instantiated) {
      compiled.then(function (module) { return WebAssembly.instantiate(module, imports); })
        .then(function (instance) { instantiated(instance, null); });
      return {};
    },
  };
})();

// A script that fails to load fires no error on the window; caught on its way down, it is seen.
window.addEventListener('error', function (event) {
  const failure = document.getElementById('failure');
  if (event.target instanceof HTMLScriptElement && failure.hidden) {
    failure.textContent = 'The game could not be loaded.';
    failure.hidden = false;
  }
}, true);

if ('serviceWorker' in navigator) {
  window.addEventListener('load', function () {
    // Without it (a private window, a browser that refuses) the game still plays, online only.
    navigator.serviceWorker.register('sw.js').catch(function () {});
  });
}
