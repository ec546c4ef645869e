// relay-emulator: the relay's side of the serial protocol, for tests and for
// trying a download without a device. It serves a new pseudo-terminal
// (--pty, whose path is the first line of stdout) or an existing serial
// device (--port), answers identification, addressing, writes and reads of
// its program and parameter memory, and can inject line faults.

#include <CLI/CLI.hpp>

#include "ladder_version.hpp"

#include <asm/termbits.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <optional>
#include <poll.h>
#include <sys/ioctl.h>
#include <thread>
#include <unistd.h>

#include "core/device/image_text.hpp"
#include "core/device/relay_device.hpp"
#include "tools/relay_emulator/emulated_line.hpp"

// glibc's declarations of the pseudo-terminal calls (not pulled in with
// <asm/termbits.h>, which cannot be mixed with <termios.h>).
extern "C" {
int posix_openpt(int flags);
int grantpt(int fd);
int unlockpt(int fd);
char* ptsname(int fd);
}

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void onSignal(int) { stopRequested = 1; }

// Raw bytes, no echo, no line processing; 56000 baud where the line has a rate.
bool makeRaw(int fd) {
  termios2 t{};
  if (::ioctl(fd, TCGETS2, &t) != 0) return false;
  t.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
  t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS | CBAUD);
  t.c_cflag |= CS8 | CREAD | CLOCAL | BOTHER;
  t.c_ispeed = t.c_ospeed = 56000;
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  return ::ioctl(fd, TCSETS2, &t) == 0;
}

bool writeAll(int fd, const uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// The line being served: the port's descriptor, and for a pseudo-terminal
// the other end, held open until the peer has spoken (else the first
// close of a probing client would look like the end of the run).
struct ServedLine {
  int fd = -1;
  int heldSlave = -1;
  bool pty = false;
};

// Opens the line; on failure says why and gives nothing.
std::optional<ServedLine> openLine(bool pty, const std::string& port) {
  ServedLine line;
  line.pty = pty;
  if (pty) {
    line.fd = posix_openpt(O_RDWR | O_NOCTTY);
    if (line.fd < 0 || grantpt(line.fd) != 0 || unlockpt(line.fd) != 0) {
      std::cerr << "relay-emulator: cannot create a pseudo-terminal: " << std::strerror(errno) << "\n";
      return std::nullopt;
    }
    const std::string slave = ptsname(line.fd);
    line.heldSlave = ::open(slave.c_str(), O_RDWR | O_NOCTTY);
    if (line.heldSlave < 0 || !makeRaw(line.heldSlave)) {
      std::cerr << "relay-emulator: cannot set up " << slave << ": " << std::strerror(errno) << "\n";
      return std::nullopt;
    }
    std::cout << slave << std::endl;
    return line;
  }
  line.fd = ::open(port.c_str(), O_RDWR | O_NOCTTY);
  if (line.fd < 0 || !makeRaw(line.fd)) {
    std::cerr << "relay-emulator: cannot open " << port << ": " << std::strerror(errno) << "\n";
    return std::nullopt;
  }
  return line;
}

// Moves bytes between the line and the emulated device until a signal, a
// line error or (with once) the peer's closing ends it.
void serve(ServedLine& served, ladder::EmulatedLine& line, bool once) {
  auto peerGone = [&] { return once && served.heldSlave < 0; };
  while (!stopRequested) {
    pollfd p{served.fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, 200);
    if (ready < 0 && errno != EINTR) return;
    if (ready <= 0) continue;
    if (p.revents & (POLLHUP | POLLERR)) {
      if (peerGone()) return;
      if (!(p.revents & POLLIN)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        continue;
      }
    }
    uint8_t buffer[256];
    const ssize_t n = ::read(served.fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      if (errno != EIO || !served.pty || peerGone()) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));  // no peer at the moment
      continue;
    }
    const auto replies = line.receive({buffer, static_cast<std::size_t>(n)});
    if (once && served.heldSlave >= 0 && line.requests() > 0) {
      ::close(served.heldSlave);
      served.heldSlave = -1;
    }
    for (const ladder::LineReply& reply : replies) {
      std::this_thread::sleep_for(reply.delay);
      if (!writeAll(served.fd, reply.bytes.data(), reply.bytes.size())) return;
    }
  }
}

} // namespace

int main(int argc, char** argv) {
  CLI::App app{"The relay's side of the serial protocol, for tests and trial downloads", "relay-emulator"};
  app.set_version_flag("--version", "relay-emulator " + std::string(ladder::kProgramVersion));
  bool pty = false, once = false;
  std::string port, loadFile, dumpFile;
  int32_t deviceCode = 1;
  int firmware = 11;
  unsigned seed = 1;
  ladder::LineFaults faults;
  auto* ptyOption = app.add_flag("--pty", pty, "Create a pseudo-terminal and print its path");
  app.add_option("--port", port, "Serve an existing serial device")->excludes(ptyOption);
  app.add_option("--device-code", deviceCode, "Device code to report")->capture_default_str();
  app.add_option("--firmware", firmware, "Firmware version to report")->check(CLI::Range(0, 65535))->capture_default_str();
  app.add_option("--load", loadFile, "Start from this memory (ladder-tool image format); else all words 0xFFFF");
  app.add_option("--dump", dumpFile, "Write the memory on exit, in the same format");
  app.add_option("--seed", seed, "Seed of the fault injection")->capture_default_str();
  app.add_option("--drop-every", faults.dropEvery, "Give no reply to every N-th request")->check(CLI::NonNegativeNumber);
  app.add_option("--corrupt-every", faults.corruptEvery, "Send a wrong check byte with every N-th reply")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--delay-every", faults.delayEvery, "Send every N-th reply after 1600 ms")->check(CLI::NonNegativeNumber);
  app.add_flag("--once", once, "Exit when the peer closes the line");
  CLI11_PARSE(app, argc, argv);
  if (!pty && port.empty()) {
    std::cerr << "relay-emulator: give --pty or --port PATH\n";
    return 2;
  }

  ladder::RelayDevice device(deviceCode, static_cast<uint16_t>(firmware));
  if (!loadFile.empty()) {
    std::ifstream in(loadFile);
    std::string error;
    if (!in || !ladder::readImageText(in, device.memory(), error)) {
      std::cerr << "relay-emulator: " << loadFile << ": " << (in ? error : std::strerror(errno)) << "\n";
      return 2;
    }
  }
  auto served = openLine(pty, port);
  if (!served) return 2;

  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGINT, &action, nullptr);
  ::sigaction(SIGTERM, &action, nullptr);

  ladder::EmulatedLine line(device, faults, seed);
  serve(*served, line, once);

  if (!dumpFile.empty()) {
    std::ofstream out(dumpFile);
    ladder::writeImageText(out, device.memory().program, device.memory().parameters);
    if (!out) {
      std::cerr << "relay-emulator: cannot write " << dumpFile << "\n";
      return 2;
    }
  }
  std::cerr << "relay-emulator: served " << line.requests() << " requests\n";
  return 0;
}
