// The files of a batch checked on several threads at once. Each file is checked
// on its own simulated bench, so that the files are independent; the results
// come back in the files' order, the same whatever the number of threads.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "tools/navilo_check/verification.h"

namespace navilo::check {

// One thread per core that the process may run on, or 1 when the system does
// not say.
unsigned filsParDefaut();

// Checks every file with verifieFichier on `fils` threads and hands each result
// to rendu on the calling thread, in the order of fichiers. At most a bounded
// number of results wait for their turn, so that memory does not grow with the
// number of files. With a chart folder, files whose charts would bear the same
// name are checked in their order, so that the first one always gets the chart.
void verifieTout(const std::vector<std::string>& fichiers, const Reglages& reglages, unsigned fils,
                 const std::function<void(std::size_t, ResultatFichier&&)>& rendu);

// The same, each result also put into words by texte on the thread that checked
// it (texte must be safe to call from several threads at once); rendu gets both.
// avantDAttendre, when given, runs on the calling thread each time it is about
// to wait for the next result, and once at the end: the moment to flush what
// rendu wrote, so that each file is out as soon as it is checked, without one
// write a file.
void verifieTout(const std::vector<std::string>& fichiers, const Reglages& reglages, unsigned fils,
                 const std::function<std::string(const ResultatFichier&)>& texte,
                 const std::function<void(std::size_t, ResultatFichier&&, std::string&&)>& rendu,
                 const std::function<void()>& avantDAttendre = nullptr);

}  // namespace navilo::check
