// The page around the game: it says so when the game's own script cannot be loaded, and keeps the
// page's files so that the game also starts with the network gone.
'use strict';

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
