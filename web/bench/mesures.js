// The web edition's figures, in one run of headless Chromium, each beside the
// bare page's (web/bench/page_nue.html: the same layout, static, its scene
// moving at the simulator's rate), measured in alternating pairs:
//   NAVILO_WEB=DOSSIER node web/bench/mesures.js
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const { chromium } = require("playwright-core");

const dossier = process.env.NAVILO_WEB;
const nue = path.join(__dirname, "page_nue.html");
const RUNS = 5;
const PAIRES = 3;

// The pupil's page: the teacher's (enseignant.*) is loaded only by those who open it.
function taille() {
  let brut = 0, gz = 0;
  for (const f of fs.readdirSync(dossier).filter((n) => !n.startsWith("enseignant."))) {
    const o = fs.readFileSync(path.join(dossier, f));
    brut += o.length;
    gz += zlib.gzipSync(o, { level: 9 }).length;
  }
  return { brut, gz };
}

const mediane = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

async function cpu(page, client) {
  const m = await client.send("Performance.getMetrics");
  return m.metrics.find((x) => x.name === "TaskDuration").value;
}

(async () => {
  const root = process.getuid && process.getuid() === 0;
  const b = await chromium.launch({ executablePath: "/usr/bin/chromium", args: root ? ["--no-sandbox"] : [] });
  const ctx = await b.newContext({ viewport: { width: 1280, height: 1024 } });
  // The bare page beside the simulator's, in the same folder for its style sheet.
  const assets = path.join(__dirname, "..", "..", "assets");
  fs.writeFileSync(path.join(dossier, "..", "page_nue.html"), fs.readFileSync(nue, "utf8")
    .replace(/IMAGE:([a-z0-9/]+)/g, (_, nom) => "data:image/svg+xml," +
      encodeURIComponent(fs.readFileSync(path.join(assets, nom + ".svg"), "utf8"))));
  fs.copyFileSync(path.join(dossier, "navilo.css"), path.join(dossier, "..", "navilo.css"));
  const adresseNue = "file://" + path.join(dossier, "..", "page_nue.html");
  const adresse = "file://" + path.join(dossier, "index.html");

  // Load to the window's first paint.
  const charge = { nue: [], page: [] };
  for (let i = 0; i < RUNS; i++) {
    let p = await ctx.newPage();
    await p.goto(adresseNue);
    charge.nue.push(await p.evaluate(() => new Promise((r) => requestAnimationFrame(() =>
      r(performance.getEntriesByName("first-contentful-paint")[0]?.startTime ?? performance.now())))));
    await p.close();
    p = await ctx.newPage();
    await p.goto(adresse);
    // The window's first paint, as the bare page's first contentful paint is
    // its window's: the paint of the window's title (Element Timing), not a
    // mark put before the page lays out and paints it.
    charge.page.push(await p.evaluate(() => new Promise((resolve) => {
      new PerformanceObserver((liste) => {
        const e = liste.getEntries().find((x) => x.identifier === "fenetre");
        if (e) resolve(e.renderTime || e.startTime);
      }).observe({ type: "element", buffered: true });
    })));
    await p.close();
  }

  // CPU of a whole manual passage, and the same time of the bare page animating,
  // in alternating pairs: the figures are the pairs' medians.
  const passage = ["BtBateauG", "BtFermeVanne2", "BtOuvreVanne1", "BtOuvreP1", "BtBateauAv", "BtFermeP1",
    "BtFermeVanne1", "BtOuvreVanne2", "BtOuvreP2", "BtBateauAv", "BtFermeP2"];
  const paires = [];
  let journal = [];
  let avant = null, apres = null;
  for (let i = 0; i < PAIRES; i++) {
    const p = await ctx.newPage();
    const client = await ctx.newCDPSession(p);
    await client.send("Performance.enable");
    await p.goto(adresse);
    await p.locator("#Apropos1 .ok").click();
    await p.evaluate(() => { window.navilo.journal = []; });
    const t0 = Date.now();
    const c0 = await cpu(p, client);
    // When each click came, to give the bare page the same clicks at the same moments.
    const clics = [];
    for (const id of passage) {
      clics.push({ id, t: Date.now() - t0 });
      await p.locator("#" + id).click();
      // The pointer leaves the page, as it never enters the bare one: a pointer
      // over a page that moves has the browser find what lies under it at each
      // frame, which is the harness's cost, not the page's.
      await p.mouse.move(-1, -1);
      await p.waitForTimeout(300);
      // One call that the page answers once at rest, rather than asking it four
      // times a second, which the page's CPU would count.
      await p.evaluate(() => window.navilo.immobile());
    }
    const duree = Date.now() - t0;
    const cpuPage = (await cpu(p, client)) - c0;
    journal = journal.concat(await p.evaluate(() => window.navilo.journal));
    if (i === 0) {
      // Idle: the page's callbacks over 10 s with nothing moving.
      avant = await p.evaluate(() => ({ ...window.navilo.compteurs }));
      await p.waitForTimeout(10000);
      apres = await p.evaluate(() => ({ ...window.navilo.compteurs }));
    }
    await p.close();

    const q = await ctx.newPage();
    const clientNu = await ctx.newCDPSession(q);
    await clientNu.send("Performance.enable");
    await q.goto(adresseNue);
    const n0 = await cpu(q, clientNu);
    await q.evaluate(() => window.animer(true));
    // The pupil's clicks, on the same buttons (which do nothing there) at the
    // same moments: the pointer and the focus cost the browser as much in both.
    const debutNu = Date.now();
    for (const { id, t } of clics) {
      await q.waitForTimeout(Math.max(0, t - (Date.now() - debutNu)));
      await q.locator("#" + id).click();
      await q.mouse.move(-1, -1);
    }
    await q.waitForTimeout(Math.max(0, duree - (Date.now() - debutNu)));
    await q.evaluate(() => window.animer(false));
    const cpuNue = (await cpu(q, clientNu)) - n0;
    await q.close();
    paires.push({ duree, page: cpuPage, nue: cpuNue });
  }
  await b.close();
  const dureePassage = mediane(paires.map((x) => x.duree));
  const cpuPage = mediane(paires.map((x) => x.page));
  const cpuNue = mediane(paires.map((x) => x.nue));
  const rapport = mediane(paires.map((x) => x.page / x.nue));

  // Every motion: its ticks' mean interval against the nominal one.
  const ecarts = {};
  for (const m of journal) {
    const k = m.ms;
    (ecarts[k] ||= []).push(m.dt);
  }
  const t = taille();
  console.log(`web : chargement jusqu'à la fenêtre peinte ${mediane(charge.page).toFixed(0)} ms, page nue ${mediane(charge.nue).toFixed(0)} ms (médianes de ${RUNS})`);
  console.log(`web : dossier ${(t.brut / 1024).toFixed(0)} Ko, ${(t.gz / 1024).toFixed(0)} Ko compressé par gzip -9`);
  console.log(`web : processeur pendant un passage manuel (${(dureePassage / 1000).toFixed(1)} s) ${(cpuPage * 1000).toFixed(0)} ms, page nue animée autant ${(cpuNue * 1000).toFixed(0)} ms (médianes de ${PAIRES} paires ; rapport médian ${rapport.toFixed(2)} ; ${paires.map((x) => (x.page / x.nue).toFixed(2)).join(", ")})`);
  console.log(`web : au repos pendant 10 s, ${apres.minuteries - avant.minuteries} tops de minuterie, ${apres.images - avant.images} images dessinées`);
  for (const [ms, dts] of Object.entries(ecarts)) {
    const moyenne = dts.reduce((a, b) => a + b, 0) / dts.length;
    console.log(`web : minuterie de ${ms} ms, ${dts.length} tops, intervalle moyen ${moyenne.toFixed(2)} ms (${((moyenne / ms - 1) * 100).toFixed(2)} %), le pire ${Math.max(...dts).toFixed(1)} ms`);
  }
})();
