// WinSock itself: start-up asks the system for the version, a test may make it
// answer otherwise; sockets are the system's.
#include "platform/winsock.h"

#include <winsock2.h>

#include <cstdio>

// Passes start-up, clean-up, closing and waiting to WinSock, with a process-wide mode that can
// override the start-up answer alone.
static plat_winsock_mode g_mode = PLAT_WINSOCK_GRANT;

int plat_wsa_startup(unsigned short requested, unsigned short* granted) {
  // Refused before WSAStartup runs, so no clean-up is owed.
  if (g_mode == PLAT_WINSOCK_REFUSE) return WSASYSNOTREADY;
  WSADATA data;
  const int r = WSAStartup(requested, &data);
  if (r != 0) return r;
  // WSAStartup has succeeded even when another version is reported, so the caller still owes a
  // plat_wsa_cleanup.
  if (granted) *granted = g_mode == PLAT_WINSOCK_OTHER_VERSION ? 0x0202 : data.wVersion;
  return 0;
}

int plat_wsa_cleanup() { return WSACleanup() == 0 ? 0 : -1; }

void plat_winsock_set_mode(plat_winsock_mode mode) { g_mode = mode; }

int plat_close_socket(int socket) { return closesocket(static_cast<SOCKET>(socket)) == 0 ? 0 : -1; }

int plat_wait_socket_input(int socket, const char* prefix) {
  if (socket < 0) {
    std::fprintf(stderr, "%s: %s\n", prefix ? prefix : "", "invalid socket");
    return -1;
  }
  fd_set in;
  FD_ZERO(&in);
  FD_SET(static_cast<SOCKET>(socket), &in);
  // WinSock ignores the first argument, and the null time-out makes the wait unlimited.
  if (select(0, &in, nullptr, nullptr, nullptr) > 0) return 0;
  std::fprintf(stderr, "%s: WinSock error %d\n", prefix ? prefix : "", WSAGetLastError());
  return -1;
}
