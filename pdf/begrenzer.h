#pragma once
// A qpdf pipeline that keeps the decoded bytes of one stream up to a limit and stops the
// decoding there, so a small stream that inflates to gigabytes never does.

#include <cstddef>
#include <stdexcept>
#include <string>

#include <qpdf/Pipeline.hh>

namespace tolvek {

class Begrenzer : public Pipeline {
  public:
    // Keeps at most grenze bytes in ziel.
    Begrenzer(std::string& ziel, std::size_t grenze);

    // Appends what fits; past the limit it marks itself full and throws, which ends the
    // decoding inside qpdf (qpdf catches it and reports a failed read; voll() tells why).
    void write(unsigned char const* daten, size_t laenge) override;
    void finish() override {}

    bool voll() const { return voll_; }

  private:
    std::string& ziel_;
    std::size_t grenze_;
    bool voll_ = false;
};

}  // namespace tolvek
