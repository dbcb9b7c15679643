// Writes the teacher's page into the web edition's folder: enseignant.html,
// enseignant.css, and enseignant.js, one classic script that holds the page's
// code and, as a text, the worker's (the zip reader, navilo-check's code
// compiled with the core, its WebAssembly inside, and travail.js): the page
// starts its worker from that text, which also works opened from a file.
//   node construit.js CLASSE.js FFLATE_UMD.js OUT_DIR
"use strict";
const fs = require("fs");
const path = require("path");
const vm = require("vm");

const [classeJs, fflateJs, sortie] = process.argv.slice(2);
if (!sortie) {
  console.error("usage : node construit.js CLASSE.js FFLATE_UMD.js OUT_DIR");
  process.exit(2);
}
const lis = (f) => fs.readFileSync(f, "utf8");
const travail = [
  "/* Navilo : le vérificateur de la classe, dans son fil. */",
  // fflate, which defines the global fflate in a worker.
  lis(fflateJs),
  // No fetch in the module's scope: it decodes its WebAssembly from the text.
  "const NaviloClasse = (function () {",
  "const fetch = undefined;",
  lis(classeJs),
  "return NaviloClasse;",
  "})();",
  lis(path.join(__dirname, "travail.js")),
].join("\n");
new vm.Script(travail, { filename: "travail.js" });
const script = [
  "/* Navilo, simulateur d'écluse : la page de l'enseignant. */",
  "(function () {",
  "const TRAVAIL = " + JSON.stringify(travail) + ";",
  lis(path.join(__dirname, "page.js")),
  "})();",
].join("\n");
new vm.Script(script, { filename: "enseignant.js" });
fs.mkdirSync(sortie, { recursive: true });
fs.writeFileSync(path.join(sortie, "enseignant.js"), script);
fs.copyFileSync(path.join(__dirname, "enseignant.html"), path.join(sortie, "enseignant.html"));
fs.copyFileSync(path.join(__dirname, "enseignant.css"), path.join(sortie, "enseignant.css"));
