#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// Plays bytes as a stream of what a player and a window can deliver to Form1's core — the tick's
// alarm ringing on time, early, late or stray, Z and other keys with modifiers, Enter, START
// clicks whether START shows or not, answers to the game-over message — and chosen random draws,
// and checks the game's promises after every event. The core runs the rules as in the game; a
// fake window keeps what it shows and the alarm, on a clock only the stream moves. Events that
// come while the game-over message is open reach the core too, and must change nothing.
//
// Layout: four bytes seed the random source, then one event per byte (low three bits choose it,
// the rest is its argument; a few events take the next byte too). See event_stream.cpp.
//
// Returns an empty string when every promise held, else what broke and at which event.
// `onViewCall`, when given, hears every call the rules make on the view, written out the way the
// recording view logs it, in order: two builds of the game played the same game when they agree.
std::string playEventStream(const std::uint8_t* data, std::size_t size,
                            const std::function<void(const std::string&)>& onViewCall = {});
