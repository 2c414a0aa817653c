// getaddrinfo and freeaddrinfo for the Linux tool, which is linked whole
// with the C library (no loader, no shared library to map and relocate at
// every command). The library's own getaddrinfo would then need, for a
// name, the system's name-service modules of the very same version, loaded
// at run time. The tool never asks for a name: its preview serves this
// machine alone, at 127.0.0.1. So the linker is told to call these
// instead (--wrap), which take numeric addresses and ports only, and say
// "no such name" for anything else.

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>
#include <memory>
#include <new>

namespace {

// An address and the entry that points at it, freed as one block.
struct voce_indirizzo {
  addrinfo voce;
  sockaddr_storage indirizzo;
};

// The port of a service given as digits (none: 0); false for a name.
bool porta_numerica(const char* servizio, in_port_t& porta) {
  if (servizio == nullptr) {
    porta = 0;
    return true;
  }
  unsigned long n = 0;
  if (*servizio == '\0') return false;
  for (const char* c = servizio; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return false;
    n = n * 10 + static_cast<unsigned long>(*c - '0');
    if (n > 65535) return false;
  }
  porta = htons(static_cast<uint16_t>(n));
  return true;
}

// The entry of one family, for the node given (numeric) or, without one,
// the wildcard address (passive) or the loopback one; none when the node
// is no address of that family.
std::unique_ptr<voce_indirizzo> voce_per(int famiglia, const char* nodo, bool passiva, in_port_t porta) {
  auto v = std::make_unique<voce_indirizzo>();
  if (famiglia == AF_INET) {
    auto* a = reinterpret_cast<sockaddr_in*>(&v->indirizzo);
    a->sin_family = AF_INET;
    a->sin_port = porta;
    if (nodo == nullptr)
      a->sin_addr.s_addr = htonl(passiva ? INADDR_ANY : INADDR_LOOPBACK);
    else if (inet_pton(AF_INET, nodo, &a->sin_addr) != 1)
      return nullptr;
    v->voce.ai_addrlen = sizeof(sockaddr_in);
  } else {
    auto* a = reinterpret_cast<sockaddr_in6*>(&v->indirizzo);
    a->sin6_family = AF_INET6;
    a->sin6_port = porta;
    if (nodo == nullptr)
      a->sin6_addr = passiva ? in6addr_any : in6addr_loopback;
    else if (inet_pton(AF_INET6, nodo, &a->sin6_addr) != 1)
      return nullptr;
    v->voce.ai_addrlen = sizeof(sockaddr_in6);
  }
  v->voce.ai_family = famiglia;
  v->voce.ai_addr = reinterpret_cast<sockaddr*>(&v->indirizzo);
  return v;
}

}  // namespace

extern "C" {

void __wrap_freeaddrinfo(addrinfo* voci) {
  while (voci != nullptr) {
    addrinfo* dopo = voci->ai_next;
    // Every entry is the first member of its block.
    delete reinterpret_cast<voce_indirizzo*>(voci);
    voci = dopo;
  }
}

int __wrap_getaddrinfo(const char* nodo, const char* servizio, const addrinfo* richiesta,
                       addrinfo** voci) {
  *voci = nullptr;
  if (nodo == nullptr && servizio == nullptr) return EAI_NONAME;
  const int famiglia = richiesta != nullptr ? richiesta->ai_family : AF_UNSPEC;
  if (famiglia != AF_UNSPEC && famiglia != AF_INET && famiglia != AF_INET6) return EAI_FAMILY;
  in_port_t porta = 0;
  if (!porta_numerica(servizio, porta)) return EAI_SERVICE;
  const bool passiva = richiesta != nullptr && (richiesta->ai_flags & AI_PASSIVE) != 0;
  // A stream when no kind of socket is asked for: the tool makes no other.
  const int tipo = richiesta != nullptr && richiesta->ai_socktype != 0 ? richiesta->ai_socktype : SOCK_STREAM;
  const int protocollo = richiesta != nullptr ? richiesta->ai_protocol : 0;

  addrinfo** coda = voci;
  for (const int f : {AF_INET, AF_INET6}) {
    if (famiglia != AF_UNSPEC && famiglia != f) continue;
    std::unique_ptr<voce_indirizzo> v;
    try {
      v = voce_per(f, nodo, passiva, porta);
    } catch (const std::bad_alloc&) {
      __wrap_freeaddrinfo(*voci);
      *voci = nullptr;
      return EAI_MEMORY;
    }
    if (!v) continue;
    v->voce.ai_socktype = tipo;
    v->voce.ai_protocol = protocollo;
    *coda = &v->voce;
    coda = &v.release()->voce.ai_next;
  }
  return *voci != nullptr ? 0 : EAI_NONAME;
}

}  // extern "C"
