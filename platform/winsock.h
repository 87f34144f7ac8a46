// WinSock start-up and the few socket calls the link keeps: on Windows WinSock
// itself, elsewhere a stand-in that grants version 1.1. Either way a test may
// tell start-up to refuse or to grant another version.
#pragma once

enum plat_winsock_mode { PLAT_WINSOCK_GRANT = 0, PLAT_WINSOCK_REFUSE = 1, PLAT_WINSOCK_OTHER_VERSION = 2 };

// Like WSAStartup: 0 on success with the granted version (low byte major,
// high byte minor) in *granted; non-zero when refused.
int plat_wsa_startup(unsigned short requested, unsigned short* granted);
// Like WSACleanup; 0.
int plat_wsa_cleanup();
// Test hook: how later start-ups answer.
void plat_winsock_set_mode(plat_winsock_mode mode);

// Closes a socket descriptor; 0 or -1.
int plat_close_socket(int socket);
// Waits without time-out until the socket has input; 0, or -1 with the
// system's error text printed after prefix on standard error.
int plat_wait_socket_input(int socket, const char* prefix);
