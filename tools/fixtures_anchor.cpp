// Keeps the fixture library non-empty while its writers are added.
