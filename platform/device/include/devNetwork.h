// Network state of the phone as the network service reports it.
#pragma once
#include <string>

// 1 when the network is usable (an address is up), else 0.
int netIsNetworkReady();
// 1 when the Ethernet cable is plugged in, else 0.
int netIsCableConnected();
// 1 when another host uses the phone's address, else 0.
int netIsIPConflictting();
// Raw state codes of the IPv4 and IPv6 stacks, for logs.
int netGetNetworkSta();
int netGetIPv6Status();
// The phone's WAN address text ("" while there is none).
std::string netGetWanIP();
// The MAC address as six two-digit hexadecimal groups joined by separator;
// lowerCase 0 gives upper-case digits.
std::string netGetMACText(char separator, int lowerCase);
