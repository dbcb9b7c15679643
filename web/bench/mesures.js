// The web edition's figures, in one run of headless Chromium, each beside the
// bare page's (web/bench/page_nue.html: the same layout's boxes and texts,
// static, without the simulator's pictures, a box moving at the simulator's
// rate), measured in alternating pairs; then the same with the processor
// slowed six times (the DevTools protocol's CPU throttling, standing in for a
// school's slowest machine):
//   NAVILO_WEB=DOSSIER node web/bench/mesures.js
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const { chromium } = require("playwright-core");

const dossier = process.env.NAVILO_WEB;
const nue = path.join(__dirname, "page_nue.html");
const RUNS = 5;
const PAIRES = 3;
// The processor slowed this many times for the second half.
const RALENTI = 6;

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

async function ouvre(ctx, adresse, taux) {
  const p = await ctx.newPage();
  const client = await ctx.newCDPSession(p);
  await client.send("Performance.enable");
  if (taux > 1) await client.send("Emulation.setCPUThrottlingRate", { rate: taux });
  await p.goto(adresse);
  return { p, client };
}

// The bare page's first contentful paint is its window's.
const peintureNue = (p) => p.evaluate(() => new Promise((r) => requestAnimationFrame(() =>
  r(performance.getEntriesByName("first-contentful-paint")[0]?.startTime ?? performance.now()))));
// The window's first paint: the paint of its title (Element Timing), not a mark
// put before the page lays out and paints it; then the moment the window
// answers a click, once its core runs (the "navilo-coeur" mark).
const peinturePage = (p) => p.evaluate(() => new Promise((resolve) => {
  let peinte = null;
  const fini = () => {
    const coeur = performance.getEntriesByName("navilo-coeur")[0];
    if (peinte !== null && coeur) resolve({ peinte, coeur: coeur.startTime });
    else setTimeout(fini, 20);
  };
  new PerformanceObserver((liste) => {
    const e = liste.getEntries().find((x) => x.identifier === "fenetre");
    if (e && peinte === null) {
      peinte = e.renderTime || e.startTime;
      fini();
    }
  }).observe({ type: "element", buffered: true });
}));

// From a click's event to the end of the first frame that shows a change of
// the window: the frame's DOM change is seen, and a message posted then is
// read once that frame has been painted.
const arme = (p) => p.evaluate(() => {
  window.__effet = new Promise((resolve) => {
    document.addEventListener("click", (ev) => {
      const t0 = ev.timeStamp;
      const obs = new MutationObserver(() => {
        obs.disconnect();
        const c = new MessageChannel();
        c.port1.onmessage = () => resolve(performance.now() - t0);
        c.port2.postMessage(0);
      });
      obs.observe(document.getElementById("Form1"),
        { subtree: true, childList: true, attributes: true, characterData: true });
    }, { capture: true, once: true });
  });
});

const passage = ["BtBateauG", "BtFermeVanne2", "BtOuvreVanne1", "BtOuvreP1", "BtBateauAv", "BtFermeP1",
  "BtFermeVanne1", "BtOuvreVanne2", "BtOuvreP2", "BtBateauAv", "BtFermeP2"];

// A manual passage on the page, then the same clicks at the same moments on the
// bare page, animating all along: their CPU, each click's time to its frame,
// each tick's interval.
async function paire(ctx, adresse, adresseNue, taux) {
  const { p, client } = await ouvre(ctx, adresse, taux);
  await p.locator("#Apropos1 .ok").click();
  await p.evaluate(() => { window.navilo.journal = []; });
  const t0 = Date.now();
  const c0 = await cpu(p, client);
  // When each click came, to give the bare page the same clicks at the same moments.
  const clics = [];
  const effets = [];
  for (const id of passage) {
    clics.push({ id, t: Date.now() - t0 });
    await arme(p);
    await p.locator("#" + id).click();
    effets.push(await p.evaluate(() => window.__effet));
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
  const journal = await p.evaluate(() => window.navilo.journal);
  const page = { p, cpu: cpuPage, effets, journal };

  const { p: q, client: clientNu } = await ouvre(ctx, adresseNue, taux);
  const n0 = await cpu(q, clientNu);
  await q.evaluate(() => { window.navilo.journal = []; window.animer(true); });
  const effetsNus = [];
  const debutNu = Date.now();
  for (const { id, t } of clics) {
    await q.waitForTimeout(Math.max(0, t - (Date.now() - debutNu)));
    await arme(q);
    await q.locator("#" + id).click();
    effetsNus.push(await q.evaluate(() => window.__effet));
    await q.mouse.move(-1, -1);
  }
  await q.waitForTimeout(Math.max(0, duree - (Date.now() - debutNu)));
  await q.evaluate(() => window.animer(false));
  const cpuNue = (await cpu(q, clientNu)) - n0;
  const journalNu = await q.evaluate(() => window.navilo.journal);
  await q.close();
  return { duree, page, nue: { cpu: cpuNue, effets: effetsNus, journal: journalNu } };
}

// The worst lateness of a tick against its interval, by interval.
function retards(journal) {
  const r = {};
  for (const { ms, dt } of journal) r[ms] = Math.max(r[ms] ?? -Infinity, dt - ms);
  return r;
}

function tableau(titre, lignes) {
  console.log(`\n${titre}`);
  console.log(`${"mesure".padEnd(52)} ${"page".padStart(9)} ${"page nue".padStart(9)} ${"rapport".padStart(8)}  ${"objectif".padEnd(18)}`);
  for (const l of lignes) {
    const nue = l.nue === undefined ? "-" : l.nue.toFixed(1);
    const rapport = l.nue === undefined || !l.nue ? "-" : (l.page / l.nue).toFixed(2);
    console.log(`${(l.mesure + " (" + l.unite + ")").padEnd(52)} ${l.page.toFixed(1).padStart(9)} ${nue.padStart(9)} ${rapport.padStart(8)}  ${l.objectif.padEnd(18)} ${l.atteint ? "atteint" : "MANQUE"}`);
  }
}

(async () => {
  const root = process.getuid && process.getuid() === 0;
  const b = await chromium.launch({ executablePath: "/usr/bin/chromium", args: root ? ["--no-sandbox"] : [] });
  const ctx = await b.newContext({ viewport: { width: 1280, height: 1024 } });
  // The bare page beside the simulator's, in the same folder for its style sheet.
  fs.copyFileSync(nue, path.join(dossier, "..", "page_nue.html"));
  fs.copyFileSync(path.join(dossier, "navilo.css"), path.join(dossier, "..", "navilo.css"));
  const adresseNue = "file://" + path.join(dossier, "..", "page_nue.html");
  const adresse = "file://" + path.join(dossier, "index.html");

  // Load to the window's first paint and to its first answer, in alternating
  // pairs, at full speed and slowed.
  const charge = {};
  for (const taux of [1, RALENTI]) {
    const c = (charge[taux] = { nue: [], page: [], reponse: [] });
    for (let i = 0; i < RUNS; i++) {
      let { p } = await ouvre(ctx, adresseNue, taux);
      c.nue.push(await peintureNue(p));
      await p.close();
      ({ p } = await ouvre(ctx, adresse, taux));
      const { peinte, coeur } = await peinturePage(p);
      c.page.push(peinte);
      c.reponse.push(coeur - peinte);
      await p.close();
    }
  }

  // CPU, clicks and ticks of a whole manual passage beside the bare page's.
  const paires = [];
  let avant = null, apres = null;
  for (let i = 0; i < PAIRES; i++) {
    const x = await paire(ctx, adresse, adresseNue, 1);
    if (i === 0) {
      // Idle: the page's callbacks over 10 s with nothing moving.
      avant = await x.page.p.evaluate(() => ({ ...window.navilo.compteurs }));
      await x.page.p.waitForTimeout(10000);
      apres = await x.page.p.evaluate(() => ({ ...window.navilo.compteurs }));
    }
    await x.page.p.close();
    paires.push(x);
  }
  const lente = await paire(ctx, adresse, adresseNue, RALENTI);
  await lente.page.p.close();
  await b.close();

  const dureePassage = mediane(paires.map((x) => x.duree));
  const cpuPage = mediane(paires.map((x) => x.page.cpu));
  const cpuNue = mediane(paires.map((x) => x.nue.cpu));
  const rapport = mediane(paires.map((x) => x.page.cpu / x.nue.cpu));
  const journal = paires.flatMap((x) => x.page.journal);

  // Every motion: its ticks' mean interval against the nominal one.
  const ecarts = {};
  for (const m of journal) {
    const k = m.ms;
    (ecarts[k] ||= []).push(m.dt);
  }
  const t = taille();
  console.log(`web : chargement jusqu'à la fenêtre peinte ${mediane(charge[1].page).toFixed(0)} ms, page nue ${mediane(charge[1].nue).toFixed(0)} ms (médianes de ${RUNS})`);
  console.log(`web : dossier ${(t.brut / 1024).toFixed(0)} Ko, ${(t.gz / 1024).toFixed(0)} Ko compressé par gzip -9`);
  console.log(`web : processeur pendant un passage manuel (${(dureePassage / 1000).toFixed(1)} s) ${(cpuPage * 1000).toFixed(0)} ms, page nue animée autant ${(cpuNue * 1000).toFixed(0)} ms (médianes de ${PAIRES} paires ; rapport médian ${rapport.toFixed(2)} ; ${paires.map((x) => (x.page.cpu / x.nue.cpu).toFixed(2)).join(", ")})`);
  console.log(`web : au repos pendant 10 s, ${apres.minuteries - avant.minuteries} tops de minuterie, ${apres.images - avant.images} images dessinées`);
  for (const [ms, dts] of Object.entries(ecarts)) {
    const moyenne = dts.reduce((a, b) => a + b, 0) / dts.length;
    console.log(`web : minuterie de ${ms} ms, ${dts.length} tops, intervalle moyen ${moyenne.toFixed(2)} ms (${((moyenne / ms - 1) * 100).toFixed(2)} %), le pire ${Math.max(...dts).toFixed(1)} ms`);
  }

  // The page beside the bare page at full speed and slowed: the same aims.
  for (const taux of [1, RALENTI]) {
    const c = charge[taux];
    const x = taux === 1 ? { page: { effets: paires.flatMap((y) => y.page.effets), journal },
      nue: { effets: paires.flatMap((y) => y.nue.effets), journal: paires.flatMap((y) => y.nue.journal) } } : lente;
    const rp = retards(x.page.journal), rn = retards(x.nue.journal);
    const peinte = mediane(c.page), peinteNue = mediane(c.nue);
    const reponse = Math.max(...c.reponse);
    const lignes = [
      { mesure: "chargement à la fenêtre peinte, médiane", unite: "ms", page: peinte, nue: peinteNue,
        objectif: "<= 1.5 x", atteint: peinte <= 1.5 * peinteNue },
      { mesure: "de la peinture à la première réponse, pire", unite: "ms", page: reponse,
        objectif: "<= 500 ms", atteint: reponse <= 500 },
    ];
    for (const ms of Object.keys(rp).sort((a, b) => a - b)) {
      lignes.push({ mesure: `pire retard d'un top de ${ms} ms`, unite: "ms", page: rp[ms], nue: rn[ms],
        objectif: `<= ${ms / 2} ms`, atteint: rp[ms] <= ms / 2 });
    }
    const em = mediane(x.page.effets), ep = Math.max(...x.page.effets);
    lignes.push({ mesure: "d'un clic à l'image qui le montre, médiane", unite: "ms", page: em,
      nue: mediane(x.nue.effets), objectif: "<= 50 ms", atteint: em <= 50 });
    lignes.push({ mesure: "d'un clic à l'image qui le montre, pire", unite: "ms", page: ep,
      nue: Math.max(...x.nue.effets), objectif: "<= 100 ms", atteint: ep <= 100 });
    tableau(`web, processeur ${taux === 1 ? "à pleine vitesse" : `ralenti ${taux} fois`} (${RUNS} chargements de chaque, ${taux === 1 ? PAIRES : 1} passage(s) de chaque, ${x.page.effets.length} clics) :`, lignes);
  }
  console.log(`charge de la machine à la fin : ${fs.readFileSync("/proc/loadavg", "utf8").split(" ").slice(0, 3).join(" ")}`);
})();
