// The studio's page: asks for the admin token, then draws what /admin/api/stats returns.
// The token stays in this tab's session storage and goes only to this server.
'use strict';

const COLORS = { reached: '#2563eb', completed: '#16a34a', fail: '#dc2626', other: '#f59e0b' };
const charts = {};

function token() { return sessionStorage.getItem('lumenroad-admin-token') || ''; }

async function api(path) {
  const res = await fetch(path, { headers: { Authorization: 'Bearer ' + token() } });
  if (res.status === 401 || res.status === 403) throw new Error((await res.text()).trim());
  if (!res.ok) throw new Error('the server answered ' + res.status);
  return res.json();
}

function draw(id, type, labels, datasets, options = {}) {
  if (charts[id]) charts[id].destroy();
  charts[id] = new Chart(document.getElementById(id), {
    type,
    data: { labels, datasets },
    options: Object.assign({
      animation: false,
      responsive: true,
      maintainAspectRatio: false,
      plugins: { legend: { display: datasets.length > 1 } },
      scales: { y: { beginAtZero: true, ticks: { precision: 0 } } },
    }, options),
  });
}

function bars(label, values, color) {
  return { label, data: values, backgroundColor: color, borderColor: color, borderWidth: 1 };
}

function render(s) {
  draw('playersPerDay', 'line', s.playersPerDay.map(d => d.day),
       [Object.assign(bars('players', s.playersPerDay.map(d => d.players), COLORS.reached), { fill: false, tension: 0.2 })]);
  draw('funnel', 'bar', s.funnel.map(f => 'Level ' + f.level),
       [bars('reached', s.funnel.map(f => f.reached), COLORS.reached),
        bars('completed', s.funnel.map(f => f.completed), COLORS.completed)]);
  draw('failureRate', 'bar', s.failureRate.map(f => 'Level ' + f.level),
       [bars('failed runs per started run', s.failureRate.map(f => f.rate), COLORS.fail)],
       { scales: { y: { beginAtZero: true, max: 1 } } });
  draw('cars', 'bar', s.cars.map(c => c.cars + (c.cars === 1 ? ' car' : ' cars')),
       [bars('players', s.cars.map(c => c.players), COLORS.other)]);
  draw('goldByLevel', 'bar', s.goldByLevel.map(g => 'Level ' + g.level),
       [bars('average gold', s.goldByLevel.map(g => g.averageGold), COLORS.other)]);
  draw('purchases', 'bar', s.purchases.map(p => p.product),
       [bars('packs bought', s.purchases.map(p => p.count), COLORS.completed)]);
}

async function refresh() {
  const status = document.getElementById('status');
  try {
    render(await api('/admin/api/stats'));
    status.textContent = '';
    document.getElementById('charts').hidden = false;
    document.body.dataset.ready = 'yes';
  } catch (e) {
    status.textContent = e.message;
    document.body.dataset.ready = 'error';
  }
}

let shownPlayer = '';

async function findPlayer(uuid) {
  const out = document.getElementById('player');
  const restore = document.getElementById('restore');
  try {
    const p = await api('/admin/api/players/' + uuid);
    out.textContent = JSON.stringify(p, null, 2);
    shownPlayer = uuid;
    restore.disabled = false;
  } catch (e) {
    out.textContent = e.message === 'the server answered 404' ? 'No record for this id.' : e.message;
    restore.disabled = true;
  }
}

// The preference entries that put this record on a device, as a file to hand to support.
async function downloadRestore() {
  const entries = await api('/admin/api/players/' + shownPlayer + '/restore');
  const blob = new Blob([JSON.stringify(entries, null, 2)], { type: 'application/json' });
  const a = document.createElement('a');
  a.href = URL.createObjectURL(blob);
  a.download = 'lumenroad-restore-' + shownPlayer + '.json';
  a.click();
  URL.revokeObjectURL(a.href);
}

document.getElementById('login').addEventListener('submit', e => {
  e.preventDefault();
  sessionStorage.setItem('lumenroad-admin-token', document.getElementById('token').value);
  refresh();
});
document.getElementById('lookup').addEventListener('submit', e => {
  e.preventDefault();
  findPlayer(document.getElementById('uuid').value.trim());
});
document.getElementById('restore').addEventListener('click', downloadRestore);
if (token()) refresh();
