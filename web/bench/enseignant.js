// The teacher's page against navilo-check on the same generated classes, in
// one run: 1,000 and 5,000 program files (the fixtures over and over, each
// under a name of its own) checked in headless Chromium from a file: address,
// picked as a folder, dropped as one and picked as a zip file, the report and
// the workbook made, beside `navilo-check -j 1 --html --tableur` on the same
// folder, each three times and their medians compared. The page's peak memory
// is its main thread's JavaScript heap (CDP Performance.getMetrics,
// JSHeapUsedSize) plus its worker's: the WebAssembly memory of the checker and
// the worker's JavaScript heap (performance.memory there, when Chromium gives
// it), at its highest over every pass.
//   NAVILO_WEB=DOSSIER NAVILO_NATIF=BIN node web/bench/enseignant.js
const fs = require("fs");
const os = require("os");
const path = require("path");
const { execFileSync } = require("child_process");
const { chromium } = require("playwright-core");
const fflate = require("fflate");

const dossier = process.env.NAVILO_WEB;
const binaires = process.env.NAVILO_NATIF;
const fixtures = path.join(__dirname, "..", "..", "tests", "check", "fixtures");
const AIME = 3;  // the page at most this many times navilo-check's time

function classe(racine, n) {
  const d = path.join(racine, "classe-" + n);
  fs.mkdirSync(d);
  const modeles = fs.readdirSync(fixtures).filter((f) => /\.prg$/i.test(f)).sort()
    .map((f) => fs.readFileSync(path.join(fixtures, f)));
  for (let i = 0; i < n; i++) {
    fs.writeFileSync(path.join(d, "élève " + String(i).padStart(5, "0") + ".PRG"),
      modeles[i % modeles.length]);
  }
  return d;
}

const mo = (o) => (o / 1048576).toFixed(0) + " Mo";

const FOIS = 3;
const mediane = (t) => [...t].sort((x, y) => x - y)[Math.floor(t.length / 2)];

// navilo-check -j 1 on the folder, writing the report and the workbook; its
// time in ms.
function natif(d) {
  const sortie = path.dirname(d);
  const t0 = process.hrtime.bigint();
  try {
    execFileSync(path.join(binaires, "navilo-check"), ["-j", "1", "--html",
      path.join(sortie, "b.html"), "--tableur", path.join(sortie, "b.xlsx"), d],
      { stdio: "ignore" });
  } catch (e) {
    if (e.status !== 1) throw e;
  }
  return Number(process.hrtime.bigint() - t0) / 1e6;
}

// The folder picked in a fresh page: the time from the files handed to the
// page to the report shown (its frame loaded, or the line that sends a big
// one to a tab of its own), and the page's peak memory meanwhile.
async function dansLaPage(b, d, voie) {
  const page = await b.newPage({ viewport: { width: 1366, height: 768 } });
  const client = await page.context().newCDPSession(page);
  await client.send("Performance.enable");
  await page.goto("file://" + path.join(dossier, "enseignant.html"));
  await page.waitForFunction(() => document.readyState === "complete");
  const travail = await new Promise((resolve) => {
    const w = page.workers();
    if (w.length) resolve(w[0]);
    else page.once("worker", resolve);
  });
  let pic = 0;
  const mesure = async () => {
    const m = await client.send("Performance.getMetrics");
    const tas = m.metrics.find((x) => x.name === "JSHeapUsedSize").value;
    const w = await travail.evaluate(() => ({
      wasm: typeof module_ !== "undefined" && module_ ? module_.HEAPU8.length : 0,
      tas: self.performance && performance.memory ? performance.memory.usedJSHeapSize : 0,
    })).catch(() => ({ wasm: 0, tas: 0 }));
    pic = Math.max(pic, tas + w.wasm + w.tas);
  };
  await page.evaluate(() => {
    window.mesure = {};
    document.addEventListener("change", () => (mesure.debut = performance.now()), true);
    document.addEventListener("drop", () => (mesure.debut = performance.now()), true);
    const resultat = document.getElementById("resultat");
    new MutationObserver(() => {
      if (resultat.hidden || mesure.vu) return;
      mesure.vu = true;
      const cadre = document.getElementById("Bilan");
      if (cadre.hidden) mesure.fin = performance.now();
      else cadre.addEventListener("load", () => (mesure.fin = performance.now()), { once: true });
    }).observe(resultat, { attributes: true });
  });
  if (voie === "choisi") {
    await page.locator("#ChoixDossier").setInputFiles(d);
  } else if (voie === "en zip") {
    await page.locator("#ChoixFichiers").setInputFiles(d + ".zip");
  } else {
    // Dragged from the file manager and dropped, as the browser's input makes
    // it (CDP Input.dispatchDragEvent).
    const data = { items: [], files: [d], dragOperationsMask: 1 };
    for (const type of ["dragEnter", "dragOver", "drop"]) {
      await client.send("Input.dispatchDragEvent", { type, x: 400, y: 150, data });
    }
  }
  let fini = false;
  const fin = page.waitForFunction(() => mesure.fin, null, { timeout: 0, polling: 100 })
    .then(() => (fini = true));
  while (!fini) {
    await mesure();
    await Promise.race([fin, new Promise((r) => setTimeout(r, 250))]);
  }
  const temps = await page.evaluate(() => mesure.fin - mesure.debut);
  await mesure();
  await page.close();
  return { temps, pic };
}

(async () => {
  const racine = fs.mkdtempSync(path.join(os.tmpdir(), "navilo-bench-classe-"));
  const root = process.getuid && process.getuid() === 0;
  const b = await chromium.launch({ executablePath: "/usr/bin/chromium",
    args: root ? ["--no-sandbox", "--enable-precise-memory-info"] : ["--enable-precise-memory-info"] });
  let manque = false;
  try {
    console.log("Page de l'enseignant contre navilo-check -j 1 (bilan et classeur) :");
    for (const n of [1000, 5000]) {
      const d = classe(racine, n);
      // Each side run FOIS times, one after the other, and its median taken:
      // a single run of a tenth of a second is at the mercy of the machine.
      // The class also as the zip file a school's workspace hands out.
      fs.writeFileSync(d + ".zip", fflate.zipSync(Object.fromEntries(fs.readdirSync(d)
        .map((f) => [path.basename(d) + "/" + f, fs.readFileSync(path.join(d, f))]))));
      const tNatif = [], tPage = { choisi: [], "déposé": [], "en zip": [] };
      let pic = 0;
      for (let k = 0; k < FOIS; k++) {
        tNatif.push(natif(d));
        for (const voie of Object.keys(tPage)) {
          const p = await dansLaPage(b, d, voie);
          tPage[voie].push(p.temps);
          pic = Math.max(pic, p.pic);
        }
      }
      const tn = mediane(tNatif);
      console.log(`  ${n} fichiers : navilo-check -j 1 ${(tn / 1000).toFixed(2)} s ; ` +
        `mémoire de la page au plus haut ${mo(pic)}`);
      for (const [voie, t] of Object.entries(tPage)) {
        const rapport = mediane(t) / tn;
        if (rapport > AIME) manque = true;
        console.log(`    ${voie === "en zip" ? "" : "dossier "}${voie} : page ${(mediane(t) / 1000).toFixed(2)} s, ` +
          `soit ${rapport.toFixed(2)} fois (visé : au plus ${AIME})` +
          (rapport > AIME ? "  VISÉE MANQUÉE" : ""));
      }
    }
    console.log(`  (médianes de ${FOIS} passes de chaque côté)`);
  } finally {
    await b.close();
    fs.rmSync(racine, { recursive: true, force: true });
  }
  if (manque) process.exitCode = 1;
})();
