// Writes the web edition's folder: index.html, navilo.css, and navilo.js, one
// classic script that holds the core (its WebAssembly inside it), the pictures
// of assets/ and the page's code, so that the folder also works opened
// straight from a file. index.html holds the window's first frame, drawn here
// by the page's own code on the core run under Node: the browser paints the
// window as soon as it has read the page, before the core runs, and the script
// takes that window over once its core runs.
//   node construit.js CORE.js ASSETS_DIR OUT_DIR
"use strict";
const fs = require("fs");
const path = require("path");
const vm = require("vm");

const [coeurJs, assets, sortie] = process.argv.slice(2);
if (!sortie) {
  console.error("usage : node construit.js CORE.js ASSETS_DIR OUT_DIR");
  process.exit(2);
}
const page = path.join(__dirname, "page");

function images(dossier, prefixe = "") {
  const resultat = {};
  for (const nom of fs.readdirSync(dossier).sort()) {
    const chemin = path.join(dossier, nom);
    if (fs.statSync(chemin).isDirectory()) {
      Object.assign(resultat, images(chemin, prefixe + nom + "/"));
    } else if (nom.endsWith(".svg")) {
      const svg = fs.readFileSync(chemin, "utf8").replace(/>\s+</g, "><").trim();
      resultat[prefixe + nom.slice(0, -4)] = "data:image/svg+xml," + encodeURIComponent(svg)
        .replace(/%20/g, " ").replace(/%3D/g, "=").replace(/%3A/g, ":").replace(/%2F/g, "/")
        .replace(/%22/g, "'");
    }
  }
  return resultat;
}

fs.mkdirSync(sortie, { recursive: true });
// The core's WebAssembly, embedded in base64 by Emscripten, is taken out of its
// loader and handed to the page, which compiles it synchronously: the loader's
// asynchronous path waits longer than the compilation takes.
const PREFIXE = 'wasmBinaryFile="data:application/octet-stream;base64,';
let coeur = fs.readFileSync(coeurJs, "utf8");
const debut = coeur.indexOf(PREFIXE);
if (debut < 0) throw new Error("le cœur n'embarque pas son WebAssembly");
const fin = coeur.indexOf('"', debut + PREFIXE.length);
const wasm = coeur.slice(debut + PREFIXE.length, fin);
coeur = coeur.slice(0, debut) + 'wasmBinaryFile=""' + coeur.slice(fin + 1);
const script = [
  "/* Navilo, simulateur d'écluse : édition web. */",
  "(function () {",
  "const IMAGES = " + JSON.stringify(images(assets)) + ";",
  // The core decodes its WebAssembly from the script itself: with no fetch in
  // its scope it takes no trip through the network stack, which costs time
  // and which a page opened from a file may be refused.
  "const NaviloCoeur = (function () {",
  "const fetch = undefined;",
  coeur,
  "return NaviloCoeur;",
  "})();",
  // The WebAssembly itself, which the page compiles at once (page.js).
  "const WASM = " + JSON.stringify(wasm) + ";",
  fs.readFileSync(path.join(page, "page.js"), "utf8"),
  "})();",
].join("\n");
// A fault in the script fails the build, not the page.
new vm.Script(script, { filename: "navilo.js" });

// The page as it stands once it has drawn the core's first state: navilo.js run
// on page/index.html in jsdom (a DOM of the web's standards, without a browser),
// stopped by the page before it takes the window over.
function premiereImage(modele) {
  let JSDOM, VirtualConsole;
  try {
    ({ JSDOM, VirtualConsole } = require("jsdom"));
  } catch (e) {
    throw new Error("jsdom manque : « npm ci » dans web/ (make web le fait)");
  }
  return new Promise((resolve, reject) => {
    const console_ = new VirtualConsole();
    console_.on("jsdomError", reject);
    console_.on("warn", (t) => console.warn(t));
    const dom = new JSDOM(modele, { runScripts: "outside-only", virtualConsole: console_ });
    const w = dom.window;
    // What the browser has and jsdom lacks, as far as the first frame needs it.
    w.TextDecoder = TextDecoder;
    const delai = setTimeout(() => reject(new Error("la page n'a pas dessiné sa première image")),
      30000);
    w.naviloPremiereImage = () => {
      clearTimeout(delai);
      const html = dom.serialize();
      w.close();
      resolve(html);
    };
    w.eval(script);
  });
}

premiereImage(fs.readFileSync(path.join(page, "index.html"), "utf8")).then((html) => {
  fs.writeFileSync(path.join(sortie, "navilo.js"), script);
  fs.writeFileSync(path.join(sortie, "index.html"), html);
  fs.copyFileSync(path.join(page, "navilo.css"), path.join(sortie, "navilo.css"));
}, (e) => {
  console.error("construit.js :", e.message || e);
  process.exit(1);
});
