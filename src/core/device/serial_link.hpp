#pragma once
// The serial line as the transfer sees it: write four bytes, read four bytes
// within the port's total time-out, discard what arrived unasked. The window
// and ladder-tool open a real port behind it; tests put a fake device there.

#include <chrono>

#include "core/device/protocol.hpp"

namespace ladder {

class SerialLink {
 public:
  virtual ~SerialLink() = default;
  // Drops everything received and not yet read.
  virtual void discardInput() = 0;
  // True only when all four bytes were written.
  [[nodiscard]] virtual bool write(const Frame& message) = 0;
  // True only when four bytes arrived within the time-out (1500 ms).
  [[nodiscard]] virtual bool read(Frame& message) = 0;
  // Waits on the line for the given time and drops everything that arrives
  // meanwhile (and what was already there): a reply that came too late must
  // not be read as the answer to the next request.
  virtual void discardFor(std::chrono::milliseconds guard) = 0;
};

// The line of a port that could not be opened: every exchange fails.
class ClosedLink final : public SerialLink {
 public:
  void discardInput() override {}
  bool write(const Frame&) override { return false; }
  bool read(Frame&) override { return false; }
  void discardFor(std::chrono::milliseconds) override {}
};

} // namespace ladder
