// Under node the program sees the environment of its process (the tests find the sources
// through GIN_SOURCE_DIR).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  Object.assign(ENV, process.env);
});
