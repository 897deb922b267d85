/* Installs a host for one scope through the layer's setter, putting the  */
/* previous one back at its end.                                           */
#ifndef TARVEX_TEST_INSTALL_H
#define TARVEX_TEST_INSTALL_H

template <typename HostType, HostType *(*Set)(HostType *)> class TarvexTestInstall {
public:
    explicit TarvexTestInstall(HostType *Host) : Old(Set(Host)) {}
    ~TarvexTestInstall() { Set(Old); }
    TarvexTestInstall(const TarvexTestInstall &) = delete;
    TarvexTestInstall &operator=(const TarvexTestInstall &) = delete;

private:
    HostType *Old;
};

#endif /* TARVEX_TEST_INSTALL_H */
