// Starts the game: checks for WebGL, shows the assets' download on the loading bar,
// then hands the canvas to berrytrek.js. window.berrytrek holds read-only probes for tests.
(function () {
  var overlay = document.getElementById('overlay');
  var fill = document.getElementById('bar-fill');
  var status = document.getElementById('status');

  function showProblem(text) {
    document.getElementById('loading').hidden = true;
    document.getElementById('problem').hidden = false;
    document.getElementById('problem-text').textContent = text;
    overlay.classList.remove('done');
    document.body.dataset.state = 'failed';
  }

  function hasWebGL() {
    try {
      var probe = document.createElement('canvas');
      return !!(window.WebGLRenderingContext && (probe.getContext('webgl') || probe.getContext('experimental-webgl')));
    } catch (e) {
      return false;
    }
  }

  if (!hasWebGL()) {
    showProblem('This browser cannot show the game: WebGL is missing or turned off. ' +
                'Turn on hardware acceleration or try another browser.');
    return;
  }

  var canvas = document.getElementById('canvas');
  canvas.addEventListener('webglcontextlost', function (e) {
    e.preventDefault();
    // Saved only when every write has reached the browser's storage (profile-sync.js).
    var saved = Module.berrytrekProfileStored && Module.berrytrekProfileStored();
    showProblem('The graphics context was lost. Reload the page to go on' +
                (saved ? '; your progress is saved.' : '. The last moments of play may not have been saved.'));
  });

  // The game's log (its stand-ins for advertisements and analytics, its debug lines) reaches
  // the console only when asked: page address ?debug. The last lines are kept for a look.
  var debugLog = /[?&]debug(=|&|$)/.test(location.search);
  var logLines = [];
  function gameLog(text) {
    logLines.push(text);
    if (logLines.length > 200) logLines.shift();
    if (debugLog) console.log(text);
  }

  window.Module = {
    canvas: canvas,
    print: gameLog,
    printErr: gameLog,
    berrytrekLog: logLines,
    // emcc reports the download as "... (done/total)".
    setStatus: function (text) {
      var m = text && text.match(/\((\d+(\.\d+)?)\/(\d+)\)/);
      // Once the game runs, the news is of the assets streaming in behind it (the share of
      // their package; whole once its files are in place).
      if (Module.assetsArrived !== undefined) {
        var downloads = Module.dataFileDownloads || {};
        for (var name in downloads) {
          if (/berrytrek-rest\.data$/.test(name) && Module.assetsArrived < 1)
            Module.assetsArrived = Math.min(0.99, downloads[name].loaded / downloads[name].total);
        }
        return;
      }
      if (m) {
        var share = Number(m[1]) / Number(m[3]);
        fill.style.width = (share * 100).toFixed(1) + '%';
        status.textContent = 'Loading… ' + Math.round(share * 100) + '%';
      } else if (text) {
        status.textContent = text;
      }
    },
    onRuntimeInitialized: function () {
      fill.style.width = '100%';
      overlay.classList.add('done');
      document.body.dataset.state = 'running';
      streamTheRest();
    },
    // The rest of the assets is there once its package has put its files in place.
    monitorRunDependencies: function (left) {
      if (left !== 0 || Module.assetsArrived === undefined || Module.assetsArrived === 1) return;
      Module.assetsArrived = 1;
      keepOffline();
    },
    berrytrekFailed: showProblem,
    onAbort: function () { showProblem('The game stopped with an error. Reload the page to try again.'); }
  };

  function json(name, types, args) {
    return JSON.parse(Module.ccall(name, 'string', types, args));
  }
  window.berrytrek = {
    state: function () { return json('berrytrek_state', [], []); },
    cellPoint: function (row, col) { return json('berrytrek_cell_point', ['number', 'number'], [row, col]); },
    designPoint: function (x, y) { return json('berrytrek_design_point', ['number', 'number'], [x, y]); },
    widgetPoint: function (path) { return json('berrytrek_widget_point', ['string'], [path]); },
    bestSwap: function () { return json('berrytrek_best_swap', [], []); },
    profile: function () { return Module.berrytrekProfile; },
    profileStored: function () { return Module.berrytrekProfileStored(); }
  };

  // Installed and offline: the service worker keeps this build's files (sw.js). It starts once
  // everything has arrived, so its copies come from the browser's cache, not the line.
  function keepOffline() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js').catch(function (e) { gameLog('web: no offline copy: ' + e); });
  }

  // What the splash and the title need comes with berrytrek.js; the rest streams in behind
  // them (the title waits for it, its bar showing Module.assetsArrived).
  function streamTheRest() {
    Module.assetsArrived = 0;
    loadScript('berrytrek-rest.js');
  }

  function loadScript(src) {
    var script = document.createElement('script');
    script.src = src;
    script.onerror = function () { showProblem('The game files could not be loaded. Check the connection and reload.'); };
    document.body.appendChild(script);
  }

  loadScript('berrytrek.js');
})();
