// What the program is made of, handed to the framework before it starts: the
// scene of each scene id, and the weapon-parts inventory that start-up loads.
#pragma once

// Gives the scene manager the table of scenes and the application its load at
// start. Called once, before the application starts (main, and the test and
// benchmark programs that run the game's own scenes).
void WireGame();
