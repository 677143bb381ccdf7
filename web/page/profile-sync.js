// Saving /profile (IDBFS) to the browser's storage. A write that lands while a save
// runs is saved by one more pass, so the stored copy always ends with the last write.
// atStart: the stored profile's text as the page found it (null: none), once loaded.
Module.berrytrekProfile = { loaded: false, atStart: null, saves: 0, saved: 0, running: false, pending: false, error: null };

Module.berrytrekLoadedProfile = function () {
  var path = '/profile/berrytrek.profile';
  Module.berrytrekProfile.atStart = FS.analyzePath(path).exists ? FS.readFile(path, { encoding: 'utf8' }) : null;
  Module.berrytrekProfile.loaded = true;
};

Module.berrytrekSaveProfile = function () {
  var state = Module.berrytrekProfile;
  state.saves++;
  if (state.running) {
    state.pending = true;
    return;
  }
  state.running = true;
  var wanted = state.saves;
  FS.syncfs(false, function (err) {
    state.running = false;
    if (err) {
      state.error = String(err);
      console.log('web: the profile could not be stored: ' + err);
    } else {
      state.saved = wanted;
    }
    if (state.pending) {
      state.pending = false;
      state.saves--;
      Module.berrytrekSaveProfile();
    }
  });
};
