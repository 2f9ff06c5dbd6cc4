#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// Plays bytes as a stream of what a player and the window can deliver to the rules — ticks, Z and
// other keys with modifiers, Enter, START clicks, answers to the game-over message, and chosen
// random draws — and checks the game's promises after every event.
//
// Layout: four bytes seed the random source, then one event per byte (low three bits choose it,
// the rest is its argument; a few events take the next byte too). See event_stream.cpp.
//
// Returns an empty string when every promise held, else what broke and at which event.
// `onViewCall`, when given, hears every call the rules make on the view, written out the way the
// recording view logs it, in order: two builds of the rules played the same game when they agree.
std::string playEventStream(const std::uint8_t* data, std::size_t size,
                            const std::function<void(const std::string&)>& onViewCall = {});
