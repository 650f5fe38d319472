// The whole program started in-process for a benchmark, as the UI tests start it: on its own
// user-interface thread, a fresh device root and the virtual clock, with the simulated
// network behind the protocol object.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include "CREDAzezovev.h"
#include "ProcessObjects.h"
#include "ProgramResources.h"
#include "SimulatedNetwork.h"
#include "WinMain.h"
#include "platform/testing/program_under_test.h"

namespace nuv::bench {

// A copy of the build's device image holding a simulated network's roster, removed at the end.
class ImageWithNetworkFile {
  public:
    explicit ImageWithNetworkFile(const std::string& networkFile) {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "nuv-image-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("no temporary folder for the device image");
        }
        path_ = pattern;
        fs::copy(NUV_DEVICE_IMAGE, path_, fs::copy_options::recursive);
        std::ofstream(path_ / "Program Files" / "NUV" / "simulated_network.txt", std::ios::binary)
            << networkFile;
    }
    ~ImageWithNetworkFile() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ImageWithNetworkFile(const ImageWithNetworkFile&) = delete;
    ImageWithNetworkFile& operator=(const ImageWithNetworkFile&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // Takes the settings `root` holds (a device root) as the image's own.
    void TakeSettingsOf(const std::filesystem::path& root) const {
        const std::filesystem::path file =
            std::filesystem::path("Program Files") / "NUV" / "nuv_pda.nuv";
        std::filesystem::copy_file(root / file, path_ / file,
                                   std::filesystem::copy_options::overwrite_existing);
    }

  private:
    std::filesystem::path path_;
};

class RunningProgram {
  public:
    RunningProgram() : program_(ProgramResources(), &WinMain) {}
    // On a device whose simulated network has the roster `networkFile` from the start: a new
    // device root connects by itself, before a file written later could be read.
    explicit RunningProgram(const ImageWithNetworkFile& image, bool vga = false)
        : program_(ProgramResources(), &WinMain, {.vga = vga, .deviceImage = image.Path()}) {}

    std::filesystem::path ProgramFile(const std::string& name) const {
        return program_.DeviceRoot() / "Program Files" / "NUV" / name;
    }

    // Replaces the simulated network's roster; read at the first login.
    void WriteNetworkFile(const std::string& text) const {
        std::ofstream(ProgramFile("simulated_network.txt"), std::ios::binary) << text;
    }

    // Logs off and closes the program as after a confirmed Exit, so that its settings say it
    // ended offline: a start from them does not connect by itself.
    void EndOffline() {
        program_.OnProgramThread([] { Objects().protocol.Logoff(); });
        AwaitNetwork();
        program_.Close();
    }

    // Logs in as the user would and returns once the program has handled every answer and
    // shown the result.
    void LogIn() {
        program_.OnProgramThread([] { Objects().protocol.Login(); });
        AwaitNetwork();
    }

    // Returns once everything the network has been asked to do so far has reached the
    // program, and the program has handled it and composed the screen.
    void AwaitNetwork() {
        Network().Settle();
        program_.Driver().Idle();
        program_.Driver().Screen();
    }

    // Thread-safe: the other side of the network.
    protocol::SimulatedNetwork& Network() {
        protocol::SimulatedNetwork* network = nullptr;
        program_.OnProgramThread([&network] {
            network = dynamic_cast<protocol::SimulatedNetwork*>(Objects().protocol.GetNetwork());
        });
        return *network;
    }

    // The record count in a history file's header, or nullopt without a file.
    std::optional<std::uint32_t> HistoryRecords(const std::string& key) const {
        std::ifstream file(ProgramFile("History/1_" + key + ".hlg"), std::ios::binary);
        unsigned char header[44];
        if (!file.read(reinterpret_cast<char*>(header), sizeof header)) {
            return std::nullopt;
        }
        return (std::uint32_t{header[34]} << 24) | (std::uint32_t{header[35]} << 16) |
               (std::uint32_t{header[36]} << 8) | header[37];
    }

    platform::runtime::ProgramUnderTest& Program() { return program_; }

  private:
    platform::runtime::ProgramUnderTest program_;
};

}  // namespace nuv::bench
